#include "app/filter_run.h"

#include "app/input_lines.h"

namespace tavrin {

namespace {

void filter_line(std::string line, std::ostream& output, LineProcessor& processor,
                 const std::string& source_tag) {
  processor.GEST_RX_DATA(line, source_tag);
  output.write(line.data(), static_cast<std::streamsize>(line.size()));
  output.put('\n');
}

}  // namespace

void run_filter(std::istream& input, std::ostream& output, LineProcessor& processor,
                const std::string& source_tag) {
  InputLines lines;
  char buffer[4096];
  while (input.read(buffer, sizeof buffer) || input.gcount() > 0) {
    for (std::string& line : lines.feed({buffer, static_cast<size_t>(input.gcount())})) {
      filter_line(std::move(line), output, processor, source_tag);
    }
  }
  if (auto last = lines.finish()) filter_line(std::move(*last), output, processor, source_tag);
  output.flush();
}

}  // namespace tavrin
