# Which texts pass for an https origin of the content policy (cmake -P).
include(${CMAKE_CURRENT_LIST_DIR}/origenes.cmake)

set(casos
  "https://cuentas.velmar.cr|TRUE"
  "https://api.velmar.cr:8443|TRUE"
  "https://127.0.0.1:4443|TRUE"
  "https://localhost|TRUE"
  "http://api.velmar.cr|FALSE"
  "https://api.velmar.cr/|FALSE"
  "https://api.velmar.cr/v1|FALSE"
  "https://API.velmar.cr|FALSE"
  "https://api.velmar.cr:0|FALSE"
  "https://api.velmar.cr:|FALSE"
  "https://-api.velmar.cr|FALSE"
  "https://api.velmar.cr https://otro.cr|FALSE"
  "https://|FALSE"
  "cuentas.velmar.cr|FALSE"
  "|FALSE")
set(fallas 0)
foreach(caso IN LISTS casos)
  string(FIND "${caso}" "|" corte)
  string(SUBSTRING "${caso}" 0 ${corte} valor)
  math(EXPR despues "${corte} + 1")
  string(SUBSTRING "${caso}" ${despues} -1 esperado)
  zelto_es_origen_https("${valor}" visto)
  if(NOT visto STREQUAL esperado)
    message(SEND_ERROR "«${valor}»: se esperaba ${esperado}, dio ${visto}")
    math(EXPR fallas "${fallas} + 1")
  endif()
endforeach()
if(fallas GREATER 0)
  message(FATAL_ERROR "${fallas} casos fallaron")
endif()
