/*
 * A tool window that turns typed byte values into escapes. When Convert is clicked or Enter is
 * pressed in the input, the text and the base picked by one of three radio buttons go through
 * convert_to_escapes. The result lands in a second box, and Copy puts that box's text on the
 * clipboard.
 */
#include "ui/converter_window.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/code_page.h"
#include "platform/qt/window_raising.h"
#include "presenters/hex_bin_converter.h"
#include "ui/control_names.h"

namespace tavrin {

ConverterWindow::ConverterWindow() : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint) {
  name_control(this, "F_CNV_DEC_HEX_BIN", "HEX or BIN Converter Tool");
  setWindowTitle("HEX or BIN  Converter Tool");
  resize(440, 170);

  // The starting text shows several of the accepted hex notations at once.
  from_box_ = new QLineEdit("00,44,FF 0xFF [FF] FF", this);
  name_control(from_box_, "INP_FROM", "Values to convert", "Byte values to convert");
  const char* const captions[] = {"HEX", "BIN", "DEC"};
  const QString tips[] = {
      "Support syntax: 0x01 0x0F and 01,0F and [01][0F] and many others formats",
      "Values in base 2: 00001101 00001010", "Values in decimal: 13 10"};
  auto* bases = new QHBoxLayout;
  // Switch i pairs with captions[i], tips[i] and bases[i] in convert(), so all three arrays must
  // keep the order HEX, BIN, DEC.
  for (size_t i = 0; i < from_switch_.size(); ++i) {
    from_switch_[i] = new QRadioButton(captions[i], this);
    name_control(from_switch_[i], QString("SW_FROM(%1)").arg(i), captions[i], tips[i]);
    bases->addWidget(from_switch_[i]);
  }
  // Hex starts checked, so a base is set before the first conversion.
  from_switch_[0]->setChecked(true);
  bases->addStretch();
  auto* convert = new QPushButton("Convert", this);
  name_control(convert, "B_CONVERT", "Convert", "Convert the values into ASCII escapes");
  convert->setDefault(true);
  bases->addWidget(convert);

  auto* result = new QGroupBox("Result in ASCII format: ", this);
  to_box_ = new QLineEdit(result);
  name_control(to_box_, "INP_TO", "Result in ASCII format", "The escapes to copy");
  auto* copy = new QPushButton("Copy", result);
  name_control(copy, "B_COPY_RESULT", "Copy", "Copy the result to the clipboard");
  copy->setAutoDefault(false);
  auto* result_row = new QHBoxLayout(result);
  result_row->addWidget(to_box_, 1);
  result_row->addWidget(copy);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(from_box_);
  layout->addLayout(bases);
  layout->addWidget(result);
  layout->addStretch();

  connect(convert, &QPushButton::clicked, this, [this] { this->convert(); });
  // Enter in the input box converts directly, without going through the Convert button.
  connect(from_box_, &QLineEdit::returnPressed, this, [this] { this->convert(); });
  connect(copy, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(to_box_->text()); });
}

void ConverterWindow::open() { bring_forward(*this); }

void ConverterWindow::convert() {
  // If no switch is checked, base stays empty and convert_to_escapes receives std::nullopt.
  std::optional<ConverterBase> base;
  const ConverterBase bases[] = {ConverterBase::Hex, ConverterBase::Bin, ConverterBase::Dec};
  for (size_t i = 0; i < from_switch_.size(); ++i) {
    // Only one radio button is checked at a time, so at most one assignment takes effect.
    if (from_switch_[i]->isChecked()) base = bases[i];
  }
  // The text passes through from_unicode before conversion and through to_unicode after it.
  to_box_->setText(to_unicode(convert_to_escapes(from_unicode(from_box_->text()), base)));
}

}  // namespace tavrin
