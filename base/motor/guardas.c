/* Compile-time guards on how the engine is built: a wrong build must never produce
   a program that writes unencrypted books. */
#include "sqlite3.h"

#ifndef SQLITE_HAS_CODEC
#error \
    "the engine must be built with SQLITE_HAS_CODEC: without it the books are written in the clear"
#endif
#ifndef SQLCIPHER_CRYPTO_OPENSSL
#error "the engine's crypto provider must be OpenSSL libcrypto"
#endif
#if !defined(SQLITE_TEMP_STORE) || SQLITE_TEMP_STORE < 2
#error "temporary tables must stay in memory: on disk they would hold plaintext pages"
#endif
#ifndef SQLITE_OMIT_LOAD_EXTENSION
#error "loading extensions must be left out of the engine"
#endif
