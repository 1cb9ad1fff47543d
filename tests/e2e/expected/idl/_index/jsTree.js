var father=new Array; 
 var fatherLink=new Array; 
father["NetAuthenticationError"]="<a href=\"../NetCore/NetError.htm\">NetCore.NetError</a>"; 
fatherLink["NetAuthenticationError"]="NetError"; 
father["NetTimeoutError"]="<a href=\"../NetCore/NetError.htm\">NetCore.NetError</a>"; 
fatherLink["NetTimeoutError"]="NetError"; 
father["NetChannel"]="<a href=\"../NetCore/NetObject.htm\">NetCore.NetObject</a>"; 
fatherLink["NetChannel"]="NetObject"; 
father["NetSecureChannel"]="<a href=\"../NetCore/NetChannel.htm\">NetCore.NetChannel</a>"; 
fatherLink["NetSecureChannel"]="NetChannel"; 
father["NetChannels"]="<a href=\"../NetCore/NetObject.htm\">NetCore.NetObject</a>"; 
fatherLink["NetChannels"]="NetObject"; 
father["NetCredentials"]="<a href=\"../NetCore/NetObject.htm\">NetCore.NetObject</a>"; 
fatherLink["NetCredentials"]="NetObject"; 
father["NetSession"]="<a href=\"../NetCore/NetObject.htm\">NetCore.NetObject</a>"; 
fatherLink["NetSession"]="NetObject"; 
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