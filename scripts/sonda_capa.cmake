# Compiles one layer probe (cmake -DCOMPILADOR= -DBANDERAS= -DFUENTE= -DAJENA= -P ...):
# passes only when the compiler's first error is that AJENA cannot be found, so the
# library's own header compiled and the include from above was refused by the layout.
file(STRINGS ${BANDERAS} lineas)
set(banderas)
foreach(linea ${lineas})
  # A usage requirement that evaluates to nothing leaves a bare -I or -D behind.
  if(NOT linea MATCHES "^-[ID]$")
    list(APPEND banderas ${linea})
  endif()
endforeach()
execute_process(
  COMMAND ${COMPILADOR} -std=c++20 -fsyntax-only ${banderas} ${FUENTE}
  RESULT_VARIABLE codigo
  OUTPUT_VARIABLE salida
  ERROR_VARIABLE salida)
if(codigo EQUAL 0)
  message(FATAL_ERROR "${FUENTE} compiló: ${AJENA} está al alcance de esa capa")
endif()
string(FIND "${salida}" "error" primer_error)
string(FIND "${salida}" "fatal error: ${AJENA}: No such file or directory" esperado)
math(EXPR en_esperado "${esperado} + 6")
if(esperado EQUAL -1 OR NOT primer_error EQUAL en_esperado)
  message(FATAL_ERROR "${FUENTE} falló por otra razón:\n${salida}")
endif()
