var father=new Array; 
 var fatherLink=new Array; 
father["P_stem"]="<a href=\"../Kit/G_stem.htm\">Kit.G</a>"; 
fatherLink["P_stem"]="G_stem"; 
father["A_stem"]="<a href=\"../Kit/P_stem.htm\">Kit.P</a>"; 
fatherLink["A_stem"]="P_stem"; 
var endS=""; 
 var outS=""; 
 function generatedFatherClass(myclass,myClassName,level){ 
     var fClass=null; 
     fClass=fatherLink[myclass]; 
     if(level==0){ 
         endS=""; 
         outS=""; 
      } 
     if(fClass!=null){ 
         level++; 
        generatedFatherClass(fClass,level); 
        outS=outS+"<ul><li>"+father[myclass]+"</li>"; 
  	   endS=endS+"</ul>"; 
     } 
     if(level==1){ 
        outS=outS+"<ul><li>"+myClassName+"</li></ul>"+endS; 
        document.write(outS); 
     }     
 }