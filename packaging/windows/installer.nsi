; The Windows installer: installs for the signed-in user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Vanteo, with a Start-menu entry and an entry under "Apps & Features";
; /S installs without questions. Its uninstaller removes exactly what the installer made.
; makensis -INPUTCHARSET UTF8 -DVERSION=1.2.3 -DFILES=FOLDER -DICON=FILE.ico -DOUTFILE=SETUP.exe
; A 64-bit installer for 64-bit programs; it runs where a 64-bit Wine lacks the 32-bit half.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh

!define PRODUCT "Vanteo"
!define PUBLISHER "Vanteo-Entwicklerteam"
!define DESCRIPTION "bPK und wbPK aus der Stammzahl berechnen"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vanteo"
!define SHORTCUT "$SMPROGRAMS\Vanteo.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vanteo"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=3079 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=3079 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=3079 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=3079 "FileDescription" "Setup von ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=3079 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=3079 "LegalCopyright" "(c) 2026 ${PUBLISHER}, Lizenz: EUPL-1.2"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Vanteo berechnet die bereichsspezifischen Personenkennzeichen \
des österreichischen E-Governments: aus der Stammzahl einer Person das bPK für einen \
Verwaltungsbereich oder das wbPK für einen Auftraggeber aus der Privatwirtschaft.$\r$\n$\r$\n\
Vanteo wird nur für Sie installiert und braucht keine Administratorrechte. Dazu gehören das \
Fenster (vanteo.exe) und das Programm für die Kommandozeile (vanteo-cli.exe).$\r$\n$\r$\n\
Klicken Sie auf Weiter, um fortzufahren."
!define MUI_FINISHPAGE_RUN "$INSTDIR\vanteo.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\LIESMICH.txt"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; Everything the installer puts into the folder; the uninstaller removes these and nothing else.
!macro ForEachFile action
    !insertmacro ${action} vanteo.exe
    !insertmacro ${action} vanteo-cli.exe
    !insertmacro ${action} LIESMICH.txt
    !insertmacro ${action} vanteo-cli.txt
    !insertmacro ${action} LICENSE.txt
!macroend
!macro InstallFile name
    File "${FILES}\${name}"
!macroend
!macro RemoveFile name
    Delete "$INSTDIR\${name}"
!macroend

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    !insertmacro ForEachFile InstallFile
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\vanteo.exe" "" "$INSTDIR\vanteo.exe" 0 \
        SW_SHOWNORMAL "" "${DESCRIPTION}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Comments" "${DESCRIPTION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vanteo.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://vanteo.at/"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section Uninstall
    SetShellVarContext current
    Delete "${SHORTCUT}"
    !insertmacro ForEachFile RemoveFile
    Delete "$INSTDIR\uninstall.exe"
    ; Only if empty: a folder the user chose may hold files of their own.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
