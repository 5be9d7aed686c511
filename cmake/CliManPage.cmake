# Writes the manual page of kargolek-cli from its own help texts, so that the two never differ:
# the general help, then the help of every command it lists.
#   cmake -DCLI=path/to/kargolek-cli -DVERSION=2.0 -DOUTPUT=kargolek-cli.1 -P CliManPage.cmake

function(HelpOf output)
    execute_process(COMMAND ${CLI} ${ARGN} --help
        OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "kargolek-cli ${ARGN} --help failed: ${status}")
    endif()
    set(${output} "${text}" PARENT_SCOPE)
endfunction()

# Text shown as it stands: backslashes and minus signs escaped, no line read as a request.
function(RoffVerbatim output text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(REGEX REPLACE "\n+$" "" text "${text}")
    set(${output} ".nf\n${text}\n.fi\n" PARENT_SCOPE)
endfunction()

HelpOf(usage)
# The commands are the indented words of the general help's "Polecenia:" block.
string(REGEX MATCH "Polecenia:\n(  [a-z]+ [^\n]*\n)+" block "${usage}")
string(REGEX MATCHALL "\n  [a-z]+" commands "${block}")
if(NOT commands)
    message(FATAL_ERROR "No commands in the help of kargolek-cli")
endif()

RoffVerbatim(description "${usage}")
set(page ".\\\" -*- coding: UTF-8 -*-\n")
string(APPEND page ".TH KARGOLEK\\-CLI 1 \"\" \"Kargolek ${VERSION}\" \"Polecenia użytkownika\"\n")
string(APPEND page ".SH NAME\n")
string(APPEND page "kargolek\\-cli \\- program Kargolek w terminalu\n")
string(APPEND page ".SH DESCRIPTION\n${description}")
string(APPEND page ".SH COMMANDS\n")
foreach(command ${commands})
    string(STRIP "${command}" command)
    HelpOf(help ${command})
    RoffVerbatim(help "${help}")
    string(APPEND page ".SS ${command}\n${help}")
endforeach()
string(APPEND page ".SH \"EXIT STATUS\"\n")
string(APPEND page "0 po powodzeniu, 1 po błędzie opisanym w jednym wierszu na standardowym "
                   "wyjściu błędów, 2 gdy \\fBsync \\-\\-remember\\fR pobrał i zapisał dane, "
                   "ale magazyn haseł systemu nie przyjął hasła.\n")
string(APPEND page ".SH \"SEE ALSO\"\n.BR kargolek (1)\n")
file(WRITE ${OUTPUT} "${page}")
