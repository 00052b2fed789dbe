# Writes a text as Windows editors show it: UTF-8 with CR LF line ends. With
# MANUAL set, IN is a manual page, formatted as plain text by groff first.
#   cmake -DIN=<file> -DOUT=<file> [-DMANUAL=ON -DGROFF=<groff>] -P text_for_windows.cmake
if(MANUAL)
  # -P-cbou: no overstriking for bold and underline, plain characters only.
  execute_process(
    COMMAND ${GROFF} -Kutf8 -man -Tutf8 -P-cbou ${IN}
    OUTPUT_VARIABLE text
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "groff could not format ${IN}")
  endif()
else()
  file(READ ${IN} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
