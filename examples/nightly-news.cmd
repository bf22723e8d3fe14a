@echo off
rem Rebuilds a board's news display and publishes it only when every step succeeded.
rem
rem Usage: nightly-news [/ALLOW-WARNINGS] [/ALLOW-EMPTY] [/PICTURES:DIR] [/CODEPAGE:N]
rem                     [/IGNORE:NAMES] [BOARD_DIR]
rem
rem Copies Vornel.Ctl and Vornel.Txt from BOARD_DIR (default: the current folder) into
rem a fresh staging folder under %TEMP%, runs vornel-check and then vornel there, and
rem only when both succeed replaces the board's Vornel.Mec with MOVE /Y from a copy
rem beside it, then gives it back the old display's hidden and system attributes.
rem vornel.exe and vornel-check.exe are taken from beside this file, else from PATH.
rem Whatever fails, the old display stays as it was; a display of no items (an
rem emptied Vornel.Txt) replaces one with items only with /ALLOW-EMPTY. Each run
rem starts with a line of the date and time and the board and ends with its outcome,
rem in lines that end in CR LF.
rem
rem With /CODEPAGE:N, every run of vornel-check reads and fixes the text in code page
rem N (as its --codepage=N does), and the command that the job suggests when
rem vornel-check --fix would change a file carries it; without it, VORNEL_CODEPAGE
rem reaches vornel-check as it would from any prompt, and the suggested command
rem carries it as --codepage. Set either in a scheduled task, whose environment is
rem not your prompt's.
rem
rem With /PICTURES:DIR, once the display is installed, vornel-check --pictures=DIR
rem writes each page as DIR\page-NN.ans, and where ansilove.exe is on PATH each is
rem also drawn as DIR\page-NN.png beside it (ansilove -S), the PNGs of pages that
rem are gone removed; no other file in DIR is touched. A failure there never undoes
rem the publishing: it is said in the log and ends the job with error level 4.
rem
rem With /IGNORE:NAME, given once for each name or as "/IGNORE:NAME,NAME" in quotes
rem (the command interpreter splits arguments at commas), every vornel-check run of
rem the job leaves out the findings of those kinds, so that they no longer stop it.
rem
rem Error level: 0 the new display is installed; otherwise the failed step's own:
rem   1  vornel-check found warnings (and /ALLOW-WARNINGS was not given), or the news
rem      holds no items where the display has some (and /ALLOW-EMPTY was not given)
rem   2  a file could not be read or copied, or a wrong command line
rem   3  the new display could not be installed in BOARD_DIR (the folder cannot be
rem      written, say), or it is read-only
rem   4  the new display is installed, but the pictures (/PICTURES) could not all be
rem      written or drawn
rem   127  vornel.exe or vornel-check.exe was not found
rem   any other: vornel's or vornel-check's own error level
setlocal EnableExtensions DisableDelayedExpansion

set "me=nightly-news"
rem Where the job was started; the programs run in the staging folder. (Not PUSHD
rem and POPD: Wine's command interpreter loses their stack at an ENDLOCAL.)
set "home=%CD%"
set "usage=usage: %me% [/ALLOW-WARNINGS] [/ALLOW-EMPTY] [/PICTURES:DIR] [/CODEPAGE:N] [/IGNORE:NAMES] [BOARD_DIR]"
set "status=0"
set "stage="
set "fresh="
set "allow_warnings="
set "allow_empty="
set "pictures="
set "codepage="
set "ignore="
set "board="
set "boards=0"
set "wrong="

rem Options may come before or after BOARD_DIR. A wrong command line is reported
rem after the run's first line, so that the log shows when it happened.
:arguments
if "%~1"=="" goto arguments_done
if /i "%~1"=="/ALLOW-WARNINGS" (
  set "allow_warnings=yes"
  shift
  goto arguments
)
if /i "%~1"=="/ALLOW-EMPTY" (
  set "allow_empty=yes"
  shift
  goto arguments
)
if "%~1"=="/?" if not defined wrong goto help
set "argument=%~1"
if /i "%argument:~0,10%"=="/PICTURES:" (
  set "pictures=%argument:~10%"
  if "%argument:~10%"=="" if not defined wrong set "wrong=/PICTURES needs a folder, as /PICTURES:DIR; %usage%"
  shift
  goto arguments
)
if /i "%argument:~0,10%"=="/CODEPAGE:" (
  set "codepage=%argument:~10%"
  if "%argument:~10%"=="" if not defined wrong set "wrong=/CODEPAGE needs a code page, as /CODEPAGE:866; %usage%"
  shift
  goto arguments
)
if /i "%argument%"=="/CODEPAGE" (
  if not defined wrong set "wrong=/CODEPAGE needs a code page, as /CODEPAGE:866; %usage%"
  shift
  goto arguments
)
if /i "%argument:~0,8%"=="/IGNORE:" (
  if defined ignore (set "ignore=%ignore%,%argument:~8%") else set "ignore=%argument:~8%"
  if "%argument:~8%"=="" if not defined wrong set "wrong=/IGNORE needs the names of findings, as /IGNORE:NAME; %usage%"
  shift
  goto arguments
)
if /i "%argument%"=="/IGNORE" (
  if not defined wrong set "wrong=/IGNORE needs the names of findings, as /IGNORE:NAME; %usage%"
  shift
  goto arguments
)
if /i "%argument%"=="/PICTURES" (
  if not defined wrong set "wrong=/PICTURES needs a folder, as /PICTURES:DIR; %usage%"
  shift
  goto arguments
)
if "%argument:~0,1%"=="/" (
  if not defined wrong set "wrong=unknown option '%argument%'; %usage%"
  shift
  goto arguments
)
set "board=%~1"
set /a boards+=1
shift
goto arguments
:arguments_done
if %boards% gtr 1 if not defined wrong set "wrong=more than one BOARD_DIR; %usage%"
if not defined board set "board=."
rem The full path: "Z:" is the current folder of drive Z, and messages name the
rem board's files wherever the job was started.
for %%B in ("%board%") do set "board=%%~fB"
if "%board:~-1%"=="\" set "board=%board:~0,-1%"
rem A relative DIR is taken from where the job was started.
if defined pictures for %%P in ("%pictures%") do set "pictures=%%~fP"
if defined pictures if "%pictures:~-1%"=="\" set "pictures=%pictures:~0,-1%"
rem What every run of vornel-check is given, so that the same findings are left out.
set "ignoring="
if defined ignore set ignoring="--ignore=%ignore%"
rem A log of many nights is told apart by this line.
set "line=%DATE% %TIME% %board%"
call :say
if not defined wrong goto command_line_read
set "status=2"
set "message=%wrong%"
goto fail
:command_line_read
if not exist "%board%\" (
  set "status=2"
  set "message=%board%: no such folder"
  goto fail
)

rem Every stop says what callers see meanwhile.
set "kept=no display yet"
set "found="
if exist "%board%\Vornel.Mec" for %%D in ("%board%\Vornel.Mec") do set "found=%%~aD"
if defined found if not "%found:~0,1%"=="d" set "kept=the display is unchanged"

rem Whether the display can be installed at all is found out by doing what installing
rem does, at the start: creating a file in the board folder. (Only trying tells: the
rem read-only attribute of a folder does not keep files out of it, its permissions
rem do.)
set "tries=0"
:make_probe
set /a tries+=1
set "probe=%board%\Vornel.Mec.%RANDOM%.new"
if exist "%probe%" if %tries% lss 20 goto make_probe
if exist "%probe%" goto probe_done
rem COPY says why it failed on its own streams, which go to NUL; a failed
rem redirection of the command interpreter's own would show its message.
copy /y nul "%probe%" >nul 2>&1
if exist "%probe%" (
  del /f /q "%probe%" >nul 2>&1
  goto probe_done
)
set "status=3"
set "message=the board directory %board% is not writable by %USERNAME%; %kept%"
goto fail
:probe_done

set "vornel=%~dp0vornel.exe"
set "check=%~dp0vornel-check.exe"
if not exist "%vornel%" for %%P in (vornel.exe) do set "vornel=%%~$PATH:P"
if not exist "%check%" for %%P in (vornel-check.exe) do set "check=%%~$PATH:P"
if not defined check (
  set "status=127"
  set "message=vornel-check.exe: found neither beside %~nx0 nor on PATH"
  goto fail
)
if not defined vornel (
  set "status=127"
  set "message=vornel.exe: found neither beside %~nx0 nor on PATH"
  goto fail
)

rem A folder of its own, under a name no other run has taken.
set "tries=0"
:make_stage
set /a tries+=1
set "stage=%TEMP%\%me%.%RANDOM%%RANDOM%"
mkdir "%stage%" 2>nul
if not errorlevel 1 goto stage_made
if %tries% lss 20 goto make_stage
set "stage="
set "status=2"
set "message=cannot create a staging folder in %TEMP%"
goto fail
:stage_made

call :stage_file Vornel.Ctl
if errorlevel 1 goto fail
call :stage_file Vornel.Txt
if errorlevel 1 goto fail
set "staged="
if exist "%stage%\Vornel.Ctl" set "staged=%staged% Vornel.Ctl"
if exist "%stage%\Vornel.Txt" set "staged=%staged% Vornel.Txt"
if not defined staged set "staged= nothing"
set "line=staged%staged% from %board%"
call :say

rem The page given to every run of vornel-check, and the one the suggested fix names.
set "page="
set "suggested="
if defined codepage set page="--codepage=%codepage%"
if defined codepage set "suggested= --codepage=%codepage%"
if not defined codepage if defined VORNEL_CODEPAGE set "suggested= --codepage=%VORNEL_CODEPAGE%"

set "line=checking the news with vornel-check"
call :say
rem vornel-check ends its lines in LF alone; they are passed on in CR LF, as every
rem other line of the log ends. (FIND /V "" would do it on Windows, not under Wine;
rem ECHO. prints an empty line as one.) No line of vornel-check's starts with a
rem colon.
cd /d "%stage%"
"%check%" %page% %ignoring% >"%stage%\nightly-news.out" 2>"%stage%\nightly-news.err"
set "checked=%errorlevel%"
cd /d "%home%"
for /f "usebackq eol=: delims=" %%L in ("%stage%\nightly-news.out") do echo.%%L
for /f "usebackq eol=: delims=" %%L in ("%stage%\nightly-news.err") do >&2 echo.%%L
del /f /q "%stage%\nightly-news.out" "%stage%\nightly-news.err" >nul 2>&1
set "warnings_stop="
if "%checked%"=="0" goto checked
if not "%checked%"=="1" (
  set "status=%checked%"
  set "message=vornel-check failed with error level %checked%; %kept%"
  goto stop_after_check
)
if defined allow_warnings (
  set "line=building despite the warnings (/ALLOW-WARNINGS)"
  call :say
  goto checked
)
set "status=1"
set "message=vornel-check found warnings; %kept% (/ALLOW-WARNINGS builds anyway)"
if not defined allow_empty goto stop_after_check
set "warnings_stop=yes"
set "line=building to see whether the news holds no items (/ALLOW-EMPTY)"
call :say
:checked

set "line=building the display with vornel"
call :say
cd /d "%stage%"
"%vornel%"
set "status=%errorlevel%"
cd /d "%home%"
if not "%status%"=="0" (
  rem vornel's last message has no line end.
  echo.
  set "message=vornel failed with error level %status%; %kept%"
  goto fail
)
set "status=3"
if not exist "%stage%\Vornel.Mec" (
  set "message=vornel wrote no Vornel.Mec; %kept%"
  goto fail
)

rem A display of no items is vornel's closing label alone: CR LF and [/end], 8 bytes;
rem any page makes it longer.
for %%F in ("%stage%\Vornel.Mec") do set "new_size=%%~zF"
if not "%new_size%"=="8" if defined warnings_stop (
  rem Built only to see whether /ALLOW-EMPTY applies: it does not.
  set "status=1"
  goto stop_after_check
)

rem The old display's attributes, as "drahs..." with a dash for each one not set.
set "display=%board%\Vornel.Mec"
set "attributes=---------"
if exist "%display%" for %%D in ("%display%") do set "attributes=%%~aD"
if "%attributes:~0,1%"=="d" (
  set "message=%display%: a folder, not a file; %kept%"
  goto fail
)
rem vornel.exe refuses to replace a read-only display, and so does the job.
if "%attributes:~1,1%"=="r" (
  set "message=%display%: read-only; %kept%"
  goto fail
)

rem An emptied news text warns, and its display has no page at all: it replaces a
rem display of news only when asked to, whatever warnings are allowed.
if not "%new_size%"=="8" goto emptiness_done
if not exist "%display%" goto emptiness_done
for %%D in ("%display%") do set "old_size=%%~zD"
if "%old_size%"=="8" goto emptiness_done
if not defined allow_empty (
  set "status=1"
  set "message=%board%\Vornel.Txt holds no news items; %kept% (/ALLOW-EMPTY installs a display of none)"
  goto fail
)
set "line=replacing the display with one of no items (/ALLOW-EMPTY)"
call :say
:emptiness_done

rem A copy beside the display, so that the move is a rename on one volume and
rem callers see the old display or the new one, never part of one.
set "tries=0"
:make_fresh
set /a tries+=1
set "fresh=%display%.%RANDOM%.new"
if exist "%fresh%" if %tries% lss 20 goto make_fresh
if exist "%fresh%" (
  set "fresh="
  set "message=%display%: no free name beside it; %kept%"
  goto fail
)
copy /b /y "%stage%\Vornel.Mec" "%fresh%" >nul 2>&1
if errorlevel 1 (
  set "message=%fresh%: cannot be written; %kept%"
  goto fail
)
move /y "%fresh%" "%display%" >nul 2>&1
if errorlevel 1 (
  set "message=%display%: cannot be replaced; %kept%"
  goto fail
)
set "fresh="

rem The new file comes without the old one's hidden and system attributes. ATTRIB
rem takes both in one call (Windows will not change one while the other stands
rem alone), but some take only the last flag of a call: each still missing is set
rem on its own.
set "flags="
if "%attributes:~3,1%"=="h" set "flags=+h"
if "%attributes:~4,1%"=="s" set "flags=%flags% +s"
if not defined flags goto installed
attrib %flags% "%display%" >nul
for %%D in ("%display%") do set "now=%%~aD"
if "%attributes:~3,1%"=="h" if not "%now:~3,1%"=="h" attrib +h "%display%" >nul
if "%attributes:~4,1%"=="s" if not "%now:~4,1%"=="s" attrib +s "%display%" >nul
for %%D in ("%display%") do set "now=%%~aD"
if not "%attributes:~3,2%"=="%now:~3,2%" (
  set "message=%display%: installed, but its hidden or system attribute could not be given back"
  goto fail
)
:installed
set "status=0"
set "line=installed %display%"
call :say
if not defined pictures goto finish

set "kept=the display is installed"
set "line=writing the pictures to %pictures% with vornel-check"
call :say
"%check%" %page% "--pictures=%pictures%" %ignoring% "%board%" >"%stage%\nightly-news.out" 2>"%stage%\nightly-news.err"
set "pictured=%errorlevel%"
for /f "usebackq eol=: delims=" %%L in ("%stage%\nightly-news.out") do echo.%%L
for /f "usebackq eol=: delims=" %%L in ("%stage%\nightly-news.err") do >&2 echo.%%L
del /f /q "%stage%\nightly-news.out" "%stage%\nightly-news.err" >nul 2>&1
if "%pictured%"=="0" goto pictures_written
if "%pictured%"=="1" goto pictures_written
set "status=4"
set "message=vornel-check --pictures failed with error level %pictured%; %kept%, its pictures not all written"
goto fail
:pictures_written
set "ansilove="
for %%P in (ansilove.exe) do set "ansilove=%%~$PATH:P"
if defined ansilove goto draw_pictures
set "line=wrote the pictures to %pictures% (ansilove.exe is not on PATH: no PNG drawn)"
call :say
goto finish
:draw_pictures
set "drawn=0"
set "problem="
rem DIR lists them: Wine's FOR expands no wildcard in quotes, and the folder's name
rem may hold spaces.
for /f "eol=: delims=" %%A in ('dir /b /a-d "%pictures%\page-*.ans" 2^>nul') do call :draw "%pictures%\%%A"
for /f "eol=: delims=" %%G in ('dir /b /a-d "%pictures%\page-*.png" 2^>nul') do call :unless_gone "%pictures%\%%G"
if defined problem (
  set "status=4"
  set "message=ansilove could not draw every picture; %kept%"
  goto fail
)
set "line=wrote the pictures to %pictures%; ansilove drew %drawn% of them as PNGs"
call :say
goto finish

:help
echo %usage%
echo Builds the news display of BOARD_DIR (default: the current folder) with vornel
echo in a staging folder and installs Vornel.Mec only when the run succeeded.
echo   /ALLOW-WARNINGS  build even when vornel-check reports warnings
echo   /ALLOW-EMPTY     replace a display of news items with one of none
echo   /PICTURES:DIR    then write each page to DIR as page-NN.ans, and as
echo                    page-NN.png where ansilove.exe is on PATH
echo   /CODEPAGE:N      check and suggest the fix in code page N (else
echo                    VORNEL_CODEPAGE, else 437)
echo   /IGNORE:NAMES    leave out the findings of these kinds in every check
goto finish

rem Ends the job after the check, with vornel-check /FIX named when it would change
rem the staged news text or settings, each named: many findings are its to mend.
:stop_after_check
cd /d "%stage%"
"%check%" --fix --dry-run %page% %ignoring% >"%stage%\nightly-news.diff" 2>nul
set "fixable=%errorlevel%"
cd /d "%home%"
set "diff_news="
set "diff_control="
rem Lines of the news that hold quotes may upset the comparison: its complaints are
rem not the log's.
call :diff_names "%stage%\nightly-news.diff" 2>nul
del /f /q "%stage%\nightly-news.diff" >nul 2>&1
if not "%fixable%"=="1" goto fail
set "changed="
if defined diff_news set "changed=%board%\Vornel.Txt"
if defined diff_control if defined changed set "changed=%changed% and %board%\Vornel.Ctl"
if defined diff_control if not defined changed set "changed=%board%\Vornel.Ctl"
if not defined changed set "changed=%board%\Vornel.Txt"
setlocal EnableDelayedExpansion
>&2 echo !me!: vornel-check --fix!suggested! would change !changed!, which may mend this; vornel-check --fix!suggested! --dry-run "!board!" shows how
endlocal
goto fail

rem Sets diff_news and diff_control when the diff %1 changes Vornel.Txt or Vornel.Ctl.
:diff_names
for /f "usebackq eol=: delims=" %%L in ("%~1") do (
  if /i "%%L"=="+++ Vornel.Txt" set "diff_news=yes"
  if /i "%%L"=="+++ Vornel.Ctl" set "diff_control=yes"
)
exit /b 0

rem Copies the board's file %1 into the staging folder. A missing file is left for
rem vornel-check to report.
:stage_file
if not exist "%board%\%~1" exit /b 0
copy /b /y "%board%\%~1" "%stage%\%~1" >nul 2>&1
if not errorlevel 1 exit /b 0
set "status=2"
set "message=%board%\%~1: cannot be copied; %kept%"
exit /b 1

rem Draws the picture %1 (page-NN.ans) as page-NN.png beside it, under a temporary
rem name first so that no PNG is ever half-drawn. A wildcard also matches the short
rem name of a longer extension: only .ans itself is drawn.
:draw
if /i not "%~x1"==".ans" exit /b 0
set "png=%~dpn1.png"
set "partial=%~dp1.%~n1.png.tmp"
"%ansilove%" -q -S -o "%partial%" "%~1" >nul 2>&1
if errorlevel 1 goto draw_failed
move /y "%partial%" "%png%" >nul 2>&1
if errorlevel 1 goto draw_failed
if exist "%partial%" goto draw_failed
if not exist "%png%" goto draw_failed
set /a drawn+=1
exit /b 0
:draw_failed
if exist "%partial%" del /f /q "%partial%" >nul 2>&1
set "problem=yes"
set "message=%png%: ansilove could not draw it"
call :complain
exit /b 0

rem Removes the PNG %1 when it is the picture of a page that is gone: page-NN.png,
rem of two digits or more, without its page-NN.ans.
:unless_gone
if /i not "%~x1"==".png" exit /b 0
set "number=%~n1"
if /i not "%number:~0,5%"=="page-" exit /b 0
set "number=%number:~5%"
if "%number:~1%"=="" exit /b 0
rem Digits alone leave FOR /F no token, and it runs nothing.
set "digits=yes"
for /f "delims=0123456789" %%X in ("%number%") do set "digits="
if not defined digits exit /b 0
if exist "%~dpn1.ans" exit /b 0
del /f /q "%~1" >nul 2>&1
if not exist "%~1" exit /b 0
set "problem=yes"
set "message=%~1: the picture of a page that is gone cannot be removed"
call :complain
exit /b 0

rem Prints "message" on standard error, as :fail does, and goes on.
:complain
setlocal EnableDelayedExpansion
>&2 echo !me!: !message!
endlocal
exit /b 0

rem Prints "line" as it stands, whatever characters it holds.
:say
setlocal EnableDelayedExpansion
echo !me!: !line!
endlocal
exit /b 0

:fail
setlocal EnableDelayedExpansion
rem The redirection first: after the text, a space would come before the line end.
>&2 echo !me!: !message!
endlocal

:finish
cd /d "%home%"
if defined fresh if exist "%fresh%" del /f /q "%fresh%" >nul 2>&1
if defined stage if exist "%stage%\" rmdir /s /q "%stage%" >nul 2>&1
exit /b %status%
