; The Windows installer: the window and the two command-line programs, the German manual, a start-menu
; folder, an uninstaller and the entry in the list of installed programs.
; scripts/windows-fenster.sh builds it with
;   makensis -DVERSION=2.5.1 -DDATEIEN=<folder of the files> -DAUSGABE=<setup.exe>
;     -DSYMBOL=<icon> -DGROESSE_KB=<size of the files> dizuvo.nsi
; A silent install (/S) and uninstall work as well.

; A 64-bit installer for the 64-bit programs.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh

!define NAME "Dizuvo"
!define HERSTELLER "Dizuvo-Projekt"
!define DEINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dizuvo"

Name "${NAME} ${VERSION}"
OutFile "${AUSGABE}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${DEINSTALLATION}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" "${HERSTELLER}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installationsprogramm von ${NAME}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "2026 ${HERSTELLER}"

!define MUI_ICON "${SYMBOL}"
!define MUI_UNICON "${SYMBOL}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\dizuvo.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Anleitung.txt"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${DATEIEN}\Lizenz.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; For every user of the computer.
Function .onInit
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Dizuvo"
    SetOutPath "$INSTDIR"
    File "${DATEIEN}\dizuvo.exe"
    File "${DATEIEN}\dizuvo-text.exe"
    File "${DATEIEN}\dizuvo-suche.exe"
    File "${DATEIEN}\Anleitung.txt"
    File "${DATEIEN}\Lizenz.txt"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"

    CreateDirectory "$SMPROGRAMS\${NAME}"
    CreateShortCut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\dizuvo.exe" "" "$INSTDIR\dizuvo.exe" 0
    CreateShortCut "$SMPROGRAMS\${NAME}\Anleitung.lnk" "$INSTDIR\Anleitung.txt"

    WriteRegStr HKLM "${DEINSTALLATION}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${DEINSTALLATION}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${DEINSTALLATION}" "Publisher" "${HERSTELLER}"
    WriteRegStr HKLM "${DEINSTALLATION}" "DisplayIcon" "$INSTDIR\dizuvo.exe"
    WriteRegStr HKLM "${DEINSTALLATION}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${DEINSTALLATION}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr HKLM "${DEINSTALLATION}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD HKLM "${DEINSTALLATION}" "NoModify" 1
    WriteRegDWORD HKLM "${DEINSTALLATION}" "NoRepair" 1
    WriteRegDWORD HKLM "${DEINSTALLATION}" "EstimatedSize" ${GROESSE_KB}
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
    Delete "$SMPROGRAMS\${NAME}\Anleitung.lnk"
    RMDir "$SMPROGRAMS\${NAME}"

    Delete "$INSTDIR\dizuvo.exe"
    Delete "$INSTDIR\dizuvo-text.exe"
    Delete "$INSTDIR\dizuvo-suche.exe"
    Delete "$INSTDIR\Anleitung.txt"
    Delete "$INSTDIR\Lizenz.txt"
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"

    DeleteRegKey HKLM "${DEINSTALLATION}"
SectionEnd
