; The Windows installer. Built by the win tree's `installer` target, which
; passes VERSION, VERSION_QUAD, SCR, README, LICENSE, ICON and OUTFILE, and
; SIGN, a script that signs a program in place, when a signing key is given.
;
; It is a 64-bit program, so it sees the real system folder and the 64-bit
; registry without any redirection. The price: 32-bit Windows refuses to
; start it at all, before any of its code runs, so it cannot explain itself
; there; its name, its branding and the README say it needs 64-bit Windows.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' own dates would make every build's installer differ; installed
; files are dated by the install instead.
SetDateSave off
ManifestDPIAware true
; It writes to the system folder and to HKLM.
RequestExecutionLevel admin

!ifdef SIGN
  ; Both programs are signed as they are written: the uninstaller before it
  ; goes into the installer, the installer last.
  !uninstfinalize 'sh "${SIGN}" "%1"' = 0
  !finalize 'sh "${SIGN}" "%1"' = 0
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumivane"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SAVER "$SYSDIR\Lumivane.scr"
!define SHORTCUT "$SMPROGRAMS\Lumivane settings.lnk"
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATEINIFILE_SENDCHANGE 3

Name "Lumivane ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Lumivane"
BrandingText "Lumivane ${VERSION} for 64-bit Windows"
ShowInstDetails show
ShowUninstDetails show
; A saver that is running cannot be replaced; never skip it and report success.
AllowSkipFiles off

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "Lumivane ScreenSaver"
VIAddVersionKey /LANG=1033 "CompanyName" "Teskaldi"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 Teskaldi"
VIAddVersionKey /LANG=1033 "FileDescription" "Lumivane ScreenSaver Setup (64-bit Windows)"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  ; The shortcut is for everyone on the machine, like the saver itself.
  SetShellVarContext all
FunctionEnd

Section "Lumivane screensaver" SecSaver
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "/oname=README.txt" "${README}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  ; The screensaver list of the display settings looks in the system folder.
  SetOutPath "$SYSDIR"
  File "/oname=Lumivane.scr" "${SCR}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; A shortcut from an earlier install stays only if it is chosen again.
  Delete "${SHORTCUT}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Lumivane ScreenSaver"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Teskaldi"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "${SAVER},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; What the files take on disk, in kilobytes.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  ${GetSize} "$SYSDIR" "/M=Lumivane.scr /S=0K /G=0" $3 $1 $2
  IntOp $0 $0 + $3
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Make Lumivane the current screensaver" SecCurrent
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "${SAVER}"
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
  ; Tells the running session, as the display settings do.
  System::Call "user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_UPDATEINIFILE_SENDCHANGE})"
SectionEnd

Section 'Start-menu shortcut "Lumivane settings"' SecShortcut
  CreateShortcut "${SHORTCUT}" "${SAVER}" "/c" "${SAVER}" 0
SectionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

; Stops the uninstall, keeping its entry and this uninstaller, after telling
; the user why (silently: exit code 2).
!macro KeepInstalled WHY
  MessageBox MB_OK|MB_ICONSTOP "${WHY}$\r$\n$\r$\nClose the screensaver and its settings, then uninstall Lumivane again." /SD IDOK
  SetErrorLevel 2
  Abort "${WHY}"
!macroend

Section "Uninstall"
  ; The saver goes first. While it runs (full screen, as a preview, or its
  ; settings dialog) its file cannot be removed, and going on would take away
  ; the uninstall entry, the only way left to remove it: nothing is touched
  ; then, so that uninstalling again later finds everything as it was.
  Delete "${SAVER}"
  ${If} ${FileExists} "${SAVER}"
    !insertmacro KeepInstalled "${SAVER} is in use, so Lumivane was not uninstalled: nothing has been removed."
  ${EndIf}

  ; Only the user's choice of Lumivane is undone; another saver stays.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${GetFileName} "$0" $1
  GetFullPathName /SHORT $2 "${SAVER}"
  ${If} $0 != ""
    ${If} $1 == "Lumivane.scr"
    ${OrIf} $0 == $2
      DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${EndIf}
  ${EndIf}

  Delete "${SHORTCUT}"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  ${If} ${FileExists} "${SHORTCUT}"
  ${OrIf} ${FileExists} "$INSTDIR\README.txt"
  ${OrIf} ${FileExists} "$INSTDIR\LICENSE.txt"
    !insertmacro KeepInstalled "Some of Lumivane's files are in use: they stay, with the uninstaller."
  ${EndIf}
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; The settings under HKCU\Software\Teskaldi belong to the user and stay.
  ; The entry goes last: whoever waits for the uninstaller, which returns at
  ; once and works from a copy of itself, sees it done when the entry is gone.
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
