var objetIdx=new Array;
objetIdx["GEO_TOLERANCE"]="../GeoBase/GeoMacros.htm";
objetIdx["GEO_VERSION"]="../GeoBase/GeoMacros.htm";
objetIdx["GeoChangeNotification"]="../GeoBase/GeoChangeNotification.htm";
objetIdx["GeoCircle"]="../GeoCurves/GeoCircle.htm";
objetIdx["GeoContinuity"]="../GeoCurves/GeoCurve.htm";
objetIdx["GeoCurve"]="../GeoCurves/GeoCurve.htm";
objetIdx["GeoCurveList"]="../GeoCurves/GeoCurveList.htm";
objetIdx["GeoDistance"]="../GeoBase/Doublon_GeoDistance.htm";
objetIdx["GeoException"]="../GeoBase/GeoException.htm";
objetIdx["GeoIndex"]="../GeoBase/GeoTypes.htm";
objetIdx["GeoIntersect"]="../GeoCurves/GeoCurveFunctions.htm";
objetIdx["GeoInvalidArgument"]="../GeoBase/GeoInvalidArgument.htm";
objetIdx["GeoLine"]="../GeoCurves/GeoLine.htm";
objetIdx["GeoMesh"]="../GeoMesh/GeoMesh.htm";
objetIdx["GeoMeshBuilder"]="../GeoMesh/GeoMeshBuilder.htm";
objetIdx["GeoMeshError"]="../GeoMesh/GeoMeshError.htm";
objetIdx["GeoObject"]="../GeoBase/GeoObject.htm";
objetIdx["GeoOrientation"]="../GeoBase/GeoTypes.htm";
objetIdx["GeoPoint"]="../GeoBase/GeoPoint.htm";
objetIdx["GeoReal"]="../GeoBase/GeoTypes.htm";
objetIdx["GeoTriangle"]="../GeoMesh/GeoTriangle.htm";
objetIdx["GeoTriangleMesh"]="../GeoMesh/GeoTriangleMesh.htm";
objetIdx["IGeoVisitor"]="../GeoBase/IGeoVisitor.htm";
function openLink(name,anchor){ 
  var olink; 
  if(name.length>0){ 
   olink=objetIdx[name]; 
  } 
  if(anchor.length>0){ 
     if(olink){ 
         olink=olink+"#"+anchor; 
     }else{ 
         olink="#"+anchor; 
     } 
  } 
  if(olink && olink.length>0){   
     this.location = olink; 
  } 
 } 
 function activateLink(objet,text){ 
     var findO=objetIdx[objet]; 
     if(findO!=null){ 
         document.write("<a href=\""+findO+"\">"+text+"</a>"); 
     }else{ 
         document.write(text); 
     } 
}
 