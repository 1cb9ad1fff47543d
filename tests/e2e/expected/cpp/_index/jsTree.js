var father=new Array; 
 var fatherLink=new Array; 
father["GeoInvalidArgument"]="<a href=\"../GeoBase/GeoException.htm\">GeoBase.GeoException</a>"; 
fatherLink["GeoInvalidArgument"]="GeoException"; 
father["GeoMeshError"]="<a href=\"../GeoBase/GeoException.htm\">GeoBase.GeoException</a>"; 
fatherLink["GeoMeshError"]="GeoException"; 
father["GeoChangeNotification"]="<a href=\"../GeoBase/GeoObject.htm\">GeoBase.GeoObject</a>"; 
fatherLink["GeoChangeNotification"]="GeoObject"; 
father["GeoCurve"]="<a href=\"../GeoBase/GeoObject.htm\">GeoBase.GeoObject</a>"; 
fatherLink["GeoCurve"]="GeoObject"; 
father["GeoCircle"]="<a href=\"../GeoCurves/GeoCurve.htm\">GeoCurves.GeoCurve</a>"; 
fatherLink["GeoCircle"]="GeoCurve"; 
father["GeoLine"]="<a href=\"../GeoCurves/GeoCurve.htm\">GeoCurves.GeoCurve</a>"; 
fatherLink["GeoLine"]="GeoCurve"; 
father["GeoCurveList"]="<a href=\"../GeoBase/GeoObject.htm\">GeoBase.GeoObject</a>"; 
fatherLink["GeoCurveList"]="GeoObject"; 
father["GeoMesh"]="<a href=\"../GeoBase/GeoObject.htm\">GeoBase.GeoObject</a>"; 
fatherLink["GeoMesh"]="GeoObject"; 
father["GeoTriangleMesh"]="<a href=\"../GeoMesh/GeoMesh.htm\">GeoMesh.GeoMesh</a>"; 
fatherLink["GeoTriangleMesh"]="GeoMesh"; 
father["GeoMeshBuilder"]="<a href=\"../GeoBase/GeoObject.htm\">GeoBase.GeoObject</a>"; 
fatherLink["GeoMeshBuilder"]="GeoObject"; 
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