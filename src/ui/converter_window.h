#pragma once

#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <array>

namespace tavrin {

// F_CNV_DEC_HEX_BIN ("HEX or BIN  Converter Tool"): byte values from a device
// manual, in hexadecimal, binary or decimal, turned into "{ASCII:n}" escapes
// to copy into a replacement text or a test command.
class ConverterWindow : public QWidget {
 public:
  ConverterWindow();

  // Shown on top of the other windows.
  void open();

 private:
  void convert();

  QLineEdit* from_box_;
  QLineEdit* to_box_;
  std::array<QRadioButton*, 3> from_switch_{};
};

}  // namespace tavrin
