/*
 * Runs the filter tool. Input is read in 64 KiB blocks and cut into lines, and each line is
 * decoded and passed through the processor. Final texts are encoded and buffered until a block
 * fills.
 */
#include "app/filter_run.h"

#include <vector>

#include "config_files/input_lines.h"

namespace tavrin {

namespace {

constexpr size_t kBlockSize = 1 << 16;

// Collects the final texts and writes them to the output in large blocks.
class OutputBlocks {
 public:
  OutputBlocks(std::ostream& output, const StreamEncoding& encoding)
      : output_(output), encoding_(encoding) {
    pending_.reserve(2 * kBlockSize);
  }
  // Writes what remains, so the last lines reach the output when run_filter returns.
  ~OutputBlocks() { flush(); }

  void add_line(const std::string& text) {
    encoding_.append_encoded(text, pending_);
    pending_ += '\n';
    // Flushing once a block's worth is pending keeps writes few and large.
    if (pending_.size() >= kBlockSize) flush();
  }

  void flush() {
    output_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    output_.flush();
    pending_.clear();
  }

 private:
  std::ostream& output_;
  const StreamEncoding& encoding_;
  std::string pending_;
};

}  // namespace

void run_filter(std::istream& input, std::ostream& output, const StreamEncoding& encoding,
                LineProcessor& processor, TraceLog& trace, Source source,
                const std::function<void()>& run_until_idle) {
  OutputBlocks blocks(output, encoding);
  auto filter_line = [&](std::string& line) {
    encoding.decode(line, trace);
    processor.receive(std::move(line), source,
                      [&blocks](const std::string& final_text) { blocks.add_line(final_text); });
    // The next line waits until the processor is idle, so waiting lines finish in input order.
    if (!processor.idle()) run_until_idle();
  };
  InputLines lines;
  std::vector<char> buffer(kBlockSize);
  // A short last read fails the stream but still has gcount bytes, which are fed before the loop
  // ends.
  while (input.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
         input.gcount() > 0) {
    lines.feed({buffer.data(), static_cast<size_t>(input.gcount())}, filter_line);
  }
  // Text after the last line feed is filtered too.
  if (auto last = lines.finish()) filter_line(*last);
}

}  // namespace tavrin
