# Turns one SQL file into a C++ source holding its text as a raw string, so the schema
# is written once, in SQL, and the program carries exactly that text.
# Called as: cmake -DENTRADA=file.sql -DSALIDA=file.cpp -DNOMBRE=identifier -P incrustar.cmake
file(READ "${ENTRADA}" TEXTO)
set(DELIMITADOR "zelto_sql")
string(FIND "${TEXTO}" ")${DELIMITADOR}\"" CHOQUE)
if(NOT CHOQUE EQUAL -1)
  message(FATAL_ERROR "${ENTRADA} contiene el cierre )${DELIMITADOR}\" del texto incrustado")
endif()
file(WRITE "${SALIDA}.nuevo"
  "// Generated at build time from ${ENTRADA}; edit the SQL file, not this one.\n"
  "#include \"base/esquema/esquema.h\"\n\n"
  "namespace zelto::esquema {\n"
  "extern const std::string_view ${NOMBRE} = R\"${DELIMITADOR}(${TEXTO})${DELIMITADOR}\";\n"
  "}  // namespace zelto::esquema\n")
# Rewriting an unchanged file would rebuild everything that depends on it.
file(COPY_FILE "${SALIDA}.nuevo" "${SALIDA}" ONLY_IF_DIFFERENT)
file(REMOVE "${SALIDA}.nuevo")
