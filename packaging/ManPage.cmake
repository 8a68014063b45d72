# Writes a program's man page from its own --help text (cmake -P, at build time):
#   -DPROGRAM=path -DTITLE=name -DSUMMARY=text -DVERSION=x.y.z -DLANGUAGE=en|zh
#   -DSEE_ALSO=text -DOUTPUT=page.1
# The usage lines become the synopsis (a long one goes on indented) and the rest of the text the description, kept line for
# line as the program prints it, so that the columns of its option lists stay as they are.

if(LANGUAGE STREQUAL "zh")
    set(locale zh_CN.UTF-8)
    set(headings "名称" "概要" "描述" "参见")
    set(manual "用户命令")
else()
    set(locale C.UTF-8)
    set(headings "NAME" "SYNOPSIS" "DESCRIPTION" "SEE ALSO")
    set(manual "User Commands")
endif()
list(GET headings 0 name_heading)
list(GET headings 1 synopsis_heading)
list(GET headings 2 description_heading)
list(GET headings 3 see_also_heading)

execute_process(COMMAND ${CMAKE_COMMAND} -E env LANG=${locale} LC_ALL=${locale}
        QT_QPA_PLATFORM=offscreen ${PROGRAM} --help
    OUTPUT_VARIABLE help ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help failed (${status}): ${errors}")
endif()

# roff text: backslashes and hyphen-minus signs as themselves, no line read as a request.
function(roff_text out text)
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    if(text MATCHES "^[.']")
        set(text "\\&${text}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A usage line of the synopsis, the program's name in bold.
function(synopsis_line out usage)
    roff_text(name "${TITLE}")
    roff_text(usage "${usage}")
    string(LENGTH "${name}" length)
    string(SUBSTRING "${usage}" ${length} -1 rest)
    set(${out} ".ti -4n\n\\fB${name}\\fR${rest}\n" PARENT_SCOPE)
endfunction()

# Line by line without a CMake list, in which brackets and semicolons of the text would count.
set(synopsis "")
set(description "")
set(in_usage TRUE)
set(first TRUE)
string(APPEND help "\n")
while(NOT help STREQUAL "")
    string(FIND "${help}" "\n" end)
    string(SUBSTRING "${help}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${help}" ${next} -1 help)
    string(FIND "${line}" "${TITLE}" at)
    if(first)
        if(at LESS 0)
            message(FATAL_ERROR "${PROGRAM} --help does not start with its usage: ${line}")
        endif()
        string(SUBSTRING "${line}" ${at} -1 usage)
        synopsis_line(usage "${usage}")
        string(APPEND synopsis "${usage}")
        set(first FALSE)
        continue()
    endif()
    string(STRIP "${line}" stripped)
    if(in_usage AND at GREATER_EQUAL 0 AND stripped MATCHES "^${TITLE} ")
        synopsis_line(usage "${stripped}")
        string(APPEND synopsis "${usage}")
        continue()
    endif()
    set(in_usage FALSE)
    roff_text(text "${line}")
    string(APPEND description "${text}\n")
endwhile()
string(REGEX REPLACE "\n+$" "\n" description "${description}")

string(TOUPPER "${TITLE}" upper_title)
roff_text(summary "${SUMMARY}")
roff_text(name "${TITLE}")
file(WRITE ${OUTPUT}
".\\\" Made from the output of ${TITLE} --help when Tavrix was built.
.TH ${upper_title} 1 \"\" \"Tavrix ${VERSION}\" \"${manual}\"
.SH ${name_heading}
${name} \\- ${summary}
.SH ${synopsis_heading}
.nh
.ad l
.in +4n
${synopsis}.in
.hy
.ad
.SH \"${description_heading}\"
.nf
${description}.fi
.SH \"${see_also_heading}\"
${SEE_ALSO}
")
