// Whole-program comparison of `tavrin --filter` with `sed -f`, side by side in
// one run: 1,000,000 lines through the same 20 plain search rules, outputs
// compared byte for byte. Then one 1 MiB TCP line holding 600 commands, the
// case where a trace that renders every command's whole text froze the
// program. Prints times, lines per second, ratios and peak memory.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 1000000;
constexpr int kRules = 20;
constexpr int kRuns = 5;

struct Run {
  double wall = 0;   // seconds
  double cpu = 0;    // user and system seconds of the child
  long peak_kb = 0;  // maximum resident set
};

// Runs the program with stdin and stdout redirected to files.
Run run(const std::vector<std::string>& arguments, const fs::path& input, const fs::path& output) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run result;
  result.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
               usage.ru_stime.tv_usec / 1e6;
  result.peak_kb = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", arguments[0].c_str());
    std::exit(1);
  }
  return result;
}

std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string work_lines() {
  std::string text;
  char line[96];
  for (int i = 0; i < kLines; ++i) {
    std::snprintf(line, sizeof line, "%012lld;ITEM%05d;QTY %d;LOT-AB%03d\n",
                  static_cast<long long>(i) * 7919 % 1000000000000LL, i % 100000, i % 50, i % 1000);
    text += line;
  }
  return text;
}

// The search and replacement tables (CP1252, CR LF) and the same rules for sed.
void write_rules(const fs::path& configuration, const fs::path& sed_script) {
  std::string search, replacement, script;
  for (int k = 0; k < kRules; ++k) {
    char pattern[16];
    std::snprintf(pattern, sizeof pattern, "AB%03d", k);
    const std::string with = "XY" + std::to_string(k);
    search += std::string(pattern) + "\r\n";
    replacement += with + "\r\n";
    script += "s/" + std::string(pattern) + "/" + with + "/g\n";
  }
  write_file(configuration / "TOUCHE_INP.CFG", search);
  write_file(configuration / "TOUCHE_OUT.CFG", replacement);
  write_file(sed_script, script);
}

struct Best {
  Run tavrin;
  Run sed;
};

void compare_with_sed(const fs::path& directory) {
  const fs::path input = directory / "lines.txt";
  const fs::path script = directory / "rules.sed";
  const fs::path tavrin_output = directory / "tavrin.out";
  const fs::path sed_output = directory / "sed.out";
  write_file(input, work_lines());
  write_rules(directory / "Velmora.CFG", script);

  Best best{{1e9, 1e9, 0}, {1e9, 1e9, 0}};
  for (int i = 0; i < kRuns; ++i) {
    const Run t = run({TAVRIN_BINARY, "--filter"}, input, tavrin_output);
    const Run s = run({"sed", "-f", script.string()}, input, sed_output);
    best.tavrin = {std::min(best.tavrin.wall, t.wall), std::min(best.tavrin.cpu, t.cpu),
                   std::max(best.tavrin.peak_kb, t.peak_kb)};
    best.sed = {std::min(best.sed.wall, s.wall), std::min(best.sed.cpu, s.cpu),
                std::max(best.sed.peak_kb, s.peak_kb)};
  }
  const bool identical = contents(tavrin_output) == contents(sed_output);
  std::printf("%d lines, %d plain rules, best of %d runs each, alternated:\n", kLines, kRules,
              kRuns);
  std::printf("  tavrin --filter  %.3f s wall  %.3f s CPU  %.2f million lines/s\n",
              best.tavrin.wall, best.tavrin.cpu, kLines / best.tavrin.wall / 1e6);
  std::printf("  sed -f           %.3f s wall  %.3f s CPU  %.2f million lines/s\n", best.sed.wall,
              best.sed.cpu, kLines / best.sed.wall / 1e6);
  std::printf("  tavrin is %.2fx as fast as sed (wall), %.2fx (CPU); outputs %s\n",
              best.sed.wall / best.tavrin.wall, best.sed.cpu / best.tavrin.cpu,
              identical ? "byte-identical" : "DIFFER");
  if (!identical) std::exit(1);
}

// One 1 MB line from TCP with 600 ";" that a rule turns into commands, each
// giving back its ";". The scan stops after 500 passes, so the last 100
// commands stay in the text as written.
void long_line_with_commands(const fs::path& directory) {
  const fs::path configuration = directory / "Velmora.CFG";
  write_file(configuration / "TOUCHE_INP.CFG", ";\r\n");
  write_file(configuration / "TOUCHE_OUT.CFG", "{STRING_RIGHT[;,1]}\r\n");
  std::string line(1000000, 'x');
  for (int i = 0; i < 600; ++i) line[800 + i * 1600] = ';';
  line.back() = '\n';
  const fs::path input = directory / "long.txt";
  write_file(input, line);
  const Run r = run({TAVRIN_BINARY, "--filter", "--source", "TCP"}, input, directory / "long.out");
  const std::string output = contents(directory / "long.out");
  std::string expected = line;
  for (int i = 599; i >= 500; --i) expected.replace(800 + i * 1600, 1, "{STRING_RIGHT[;,1]}");
  std::printf(
      "one 1 MB TCP line with 600 commands: %.3f s wall, %.3f s CPU, peak memory %.1f MB; %s\n",
      r.wall, r.cpu, r.peak_kb / 1024.0,
      output == expected ? "output as expected" : "OUTPUT WRONG");
  if (output != expected) std::exit(1);
}

}  // namespace

int main() {
  char pattern[] = "/tmp/tavrin-filter-speed-XXXXXX";
  const fs::path directory = mkdtemp(pattern);
  fs::create_directories(directory / "Velmora.CFG");
  setenv("TAVRIN_ROOT", directory.c_str(), 1);
  compare_with_sed(directory);
  long_line_with_commands(directory);
  fs::remove_all(directory);
  return 0;
}
