; The Windows installer: the unpacked zip's folder into Program Files, a Start-menu entry and an
; uninstaller. makensis -DVERSION=<version> -DCARPETA=<the folder> -DSALIDA=<setup.exe>
; The program writes its files in %LOCALAPPDATA%\recodifica, since its own folder is not the
; user's; the uninstaller leaves them there.
; A 64-bit installer, as the programs are.
Target amd64-unicode
SetCompressor /SOLID lzma

Name "recodifica ${VERSION}"
Icon "recodifica.ico"
UninstallIcon "recodifica.ico"
OutFile "${SALIDA}"
InstallDir "$PROGRAMFILES64\recodifica"
InstallDirRegKey HKLM "Software\recodifica" "Carpeta"
RequestExecutionLevel admin

!define DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\recodifica"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${CARPETA}/*.*"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  CreateDirectory "$SMPROGRAMS\recodifica"
  CreateShortcut "$SMPROGRAMS\recodifica\recodifica.lnk" "$INSTDIR\recodifica.exe"
  CreateShortcut "$SMPROGRAMS\recodifica\Desinstalar recodifica.lnk" "$INSTDIR\desinstalar.exe"
  WriteRegStr HKLM "Software\recodifica" "Carpeta" "$INSTDIR"
  WriteRegStr HKLM "${DESINSTALAR}" "DisplayName" "recodifica"
  WriteRegStr HKLM "${DESINSTALAR}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${DESINSTALAR}" "DisplayIcon" "$INSTDIR\recodifica.exe"
  WriteRegStr HKLM "${DESINSTALAR}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKLM "${DESINSTALAR}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKLM "${DESINSTALAR}" "NoModify" 1
  WriteRegDWORD HKLM "${DESINSTALAR}" "NoRepair" 1
SectionEnd

; Only what the installer put there goes: the folder may have been chosen with other files in it.
Section "Uninstall"
  SetShellVarContext all
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\doc"
  RMDir /r "$INSTDIR\demo"
  RMDir "$INSTDIR"
  RMDir /r "$SMPROGRAMS\recodifica"
  DeleteRegKey HKLM "${DESINSTALAR}"
  DeleteRegKey HKLM "Software\recodifica"
SectionEnd
