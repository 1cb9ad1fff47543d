var objetIdx=new Array;
objetIdx["NET_DEFAULT_PORT"]="../NetCore/NetCoreMacros.htm";
objetIdx["NetAddress"]="../NetCore/NetCoreTypes.htm";
objetIdx["NetAuthenticationError"]="../NetSecurity/NetAuthenticationError.htm";
objetIdx["NetChannel"]="../NetCore/NetChannel.htm";
objetIdx["NetChannelState"]="../NetCore/NetCoreTypes.htm";
objetIdx["NetChannels"]="../NetCore/NetChannels.htm";
objetIdx["NetCipher"]="../NetSecurity/NetSecurityTypes.htm";
objetIdx["NetCredentials"]="../NetSecurity/NetCredentials.htm";
objetIdx["NetEndpoint"]="../NetCore/NetEndpoint.htm";
objetIdx["NetError"]="../NetCore/NetError.htm";
objetIdx["NetHandle"]="../NetCore/Doublon_NetHandle.htm";
objetIdx["NetInitialize"]="../NetCore/NetCoreFunctions.htm";
objetIdx["NetObject"]="../NetCore/NetObject.htm";
objetIdx["NetPort"]="../NetCore/NetCoreTypes.htm";
objetIdx["NetProtocol"]="../NetCore/NetCoreTypes.htm";
objetIdx["NetSecureChannel"]="../NetSecurity/NetSecureChannel.htm";
objetIdx["NetSession"]="../NetCore/NetSession.htm";
objetIdx["NetTimeoutError"]="../NetCore/NetTimeoutError.htm";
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
 