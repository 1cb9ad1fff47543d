var objetIdx=new Array;
objetIdx["a229"]="../L/ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp.htm";
objetIdx["c_amp"]="../L/a&amp;ppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp.htm";
objetIdx["kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"]="../L/K.htm";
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
 