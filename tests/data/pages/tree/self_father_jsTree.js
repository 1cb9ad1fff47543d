var father=new Array; 
 var fatherLink=new Array; 
father["Kid_stem"]="<a href=\"../Kit/Self_stem.htm\">Kit.Self</a>"; 
fatherLink["Kid_stem"]="Self_stem"; 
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