// What the assistant takes from the build: the system's curl and tar, and where the
// agents are downloaded from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zelto::ia {

struct Ajustes {
  std::filesystem::path curl;    // absolute; never looked up in PATH
  std::filesystem::path tar;     // absolute; never looked up in PATH
  std::string descargas_claude;  // Claude's download service, ".../claude-code-releases"
  std::string descargas_codex;   // the pinned Codex release the archive comes from
  std::string huella_codex;      // SHA-256 of that archive, hexadecimal; empty: none known
  // A file of trusted certificates for every transfer instead of the system's (tests
  // reach a loopback stand-in through it).
  std::optional<std::filesystem::path> autoridades;
};

}  // namespace zelto::ia
