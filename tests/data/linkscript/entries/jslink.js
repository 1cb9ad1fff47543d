var objetIdx=new Array;
objetIdx[""]="../Bar/long.htm";
objetIdx["%s%d"]="../Bar/pct%.htm";
objetIdx["Color"]="../Bar/it&apos;s.htm";
objetIdx["Foo"]="../Bar/Foo_8h.htm";
objetIdx["Foo"]="../Baz/Foo2.htm";
objetIdx["IThing"]="../Bar/IThing.htm";
objetIdx["MAX<x>"]="../Bar/lt&lt;gt&gt;.htm";
objetIdx["make"]="../Bar/make&amp;build.htm";
objetIdx["noPage"]="../Bar/.htm";
objetIdx["Pt"]="../Bar/q&quot;q.htm";
objetIdx["Shown"]="../Bar/impl.htm";
objetIdx["Tqbc"]="../Bar/t.htm";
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
 