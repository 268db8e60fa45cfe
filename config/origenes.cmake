# The two remote origins of the page: the page calls the services at exactly these, and
# the content policy lets it reach exactly these, both built from the same settings.
# Each must be an origin the policy can name, or every call would be refused at run time.

# Sets `salida` to whether `valor` is an https origin: the scheme, a lower-case host and
# an optional port, with no path and no final slash.
function(zelto_es_origen_https valor salida)
  if("${valor}" MATCHES "^https://[a-z0-9]([a-z0-9.-]*[a-z0-9])?(:[1-9][0-9]*)?$")
    set(${salida} TRUE PARENT_SCOPE)
  else()
    set(${salida} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(zelto_revisar_origen ajuste valor)
  zelto_es_origen_https("${valor}" bien)
  if(NOT bien)
    message(FATAL_ERROR
      "${ajuste} tiene que ser un origen https:// (esquema y host en minúsculas, puerto opcional, "
      "sin ruta ni barra final; por ejemplo https://cuentas.velmar.cr), pero vale «${valor}».")
  endif()
endfunction()

# Stops the build with the reason when either origin is not one.
function(zelto_revisar_origenes cuentas api)
  zelto_revisar_origen(ZELTO_ORIGEN_CUENTAS "${cuentas}")
  zelto_revisar_origen(ZELTO_ORIGEN_API "${api}")
endfunction()
