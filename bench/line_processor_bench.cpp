// Lines per second through the line processor with a realistic filter table.
#include <benchmark/benchmark.h>

#include "core/core_commands.h"
#include "core/line_core.h"
#include "core/line_processor.h"
#include "virtual_event_loop.h"

namespace {

// Twenty rules as a warehouse installation might have them: quoted bar codes,
// prefixes, substrings, source rules, plain clean-ups and a few functions.
const std::vector<tavrin::FilterRule> kRules = {
    {"\"0000\"", ""},
    {"\"NOREAD\"", ""},
    {"{START_WITH}]C1", "RX_DATA"},
    {"{START_WITH}{ASCII:2}", "{STRING_MID[RX_DATA,2,0]}"},
    {"{IN_STRING}ERR", ""},
    {"{SERIAL_RX}{ASCII:3}", ""},
    {"{TCP_RX}", "RX_DATA"},
    {"{LEN,13}", "{STRING_MID[RX_DATA,1,12]}{TAB}"},
    {"{FILE_RX}", "F:RX_DATA"},
    {"{ASCII:10}", ""},
    {"{ASCII:9}", " "},
    {"  ", " "},
    {"\"ST,GS,+0012.50kg\"", "{MULTIPLY[12.5,1000,0]}g"},
    {"{START_WITH}W", "{ADD[RX_DATA,0,0.00]}"},
    {"-", ""},
    {"{IN_STRING}LOT", "{STRING_RIGHT[RX_DATA,6]}"},
    {"{BUTTON_RX}", "RX_DATA"},
    {"{PLUGIN_RX}", "RX_DATA"},
    {"\"9999\"", "{CURTIME}"},
    {"{ASCII:13}", "{ENTER}"},
};

// Measures how many lines per second LineProcessor::process_line handles: it builds a core on a
// virtual event loop, registers the core commands, installs the twenty rules, removal codes and a
// suffix, then processes one of six sample lines from serial, TCP and file sources on each
// iteration.
void BM_process_line(benchmark::State& state) {
  tavrin::testing::VirtualEventLoop loop;
  tavrin::LineCore core(loop);
  const tavrin::Registrations commands = tavrin::register_core_commands(core);
  tavrin::LineProcessor processor(core);
  core.settings.rules = kRules;
  core.settings.removal_codes = {"0", "27"};
  core.settings.suffix = "{ASCII:13}";
  using tavrin::Source;
  const std::vector<std::pair<std::string, Source>> lines = {
      {"4006381333931\r", Source::Serial}, {"LOT-123456\r", Source::Serial},
      {"W 12.5\r", Source::Tcp},           {"]C1012345678901\r", Source::Serial},
      {"NOREAD", Source::Serial},          {"ABC\t DEF\n", Source::File}};
  size_t next = 0;
  for (auto _ : state) {
    // A fresh copy on every pass, so each run starts from the sample text as written.
    std::string line = lines[next].first;
    processor.process_line(line, lines[next].second);
    // Keeps the compiler from discarding the processed line as unused.
    benchmark::DoNotOptimize(line);
    // With six samples, next goes 0 to 5 and then back to 0, so each sample gets a sixth of the
    // iterations.
    next = (next + 1) % lines.size();
  }
  // Counting one item per iteration makes the reported items per second a count of lines per
  // second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_process_line);

}  // namespace

BENCHMARK_MAIN();
