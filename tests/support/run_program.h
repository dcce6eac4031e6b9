#pragma once
// Running the swordplay program from a test, as a user at a shell would: in a folder of the
// test's own, with its standard output and error captured. No icon list is fetched unless `env`
// names one, so that no test reaches out to the network by accident.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct ProgramResult {
  int status = -1;  // the exit status; -1 when the program did not exit by itself
  std::string out, err;
  std::string FirstError() const { return err.substr(0, err.find('\n')); }
};

// Runs `program ARGS` in `dir`, leaving out.txt and err.txt there. `env` goes to env(1) as it
// stands (-u VAR ..., VAR=value ...), after the empty icon-list address, so it may name one.
inline ProgramResult RunProgram(const std::filesystem::path& program,
                                const std::filesystem::path& dir, const std::string& args,
                                const std::string& env = "") {
  const std::string command = "cd '" + dir.string() + "' && env SWORDPLAY_PROMO_LIST_URL= env " +
                              env + " '" + program.string() + "' " + args + " >out.txt 2>err.txt";
  ProgramResult r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(dir / "out.txt");
  r.err = ReadFile(dir / "err.txt");
  return r;
}

}  // namespace testing_support
