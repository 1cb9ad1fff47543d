var objetIdx=new Array;
objetIdx["aDup"]="../Dbl/dup_page.htm";
objetIdx["e1"]="../Dbl/.htm";
objetIdx["Klass"]="../Dbl/k_page.htm";
objetIdx["noStem"]="../Dbl/ns_page.htm";
objetIdx["special"]="../Dbl/d&amp;&lt;&gt;&apos;&quot;.htm";
objetIdx["zLater"]="../Dbl/m_page.htm";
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
 