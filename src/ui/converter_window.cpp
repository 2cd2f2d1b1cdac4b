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

  INP_FROM = new QLineEdit("00,44,FF 0xFF [FF] FF", this);
  name_control(INP_FROM, "INP_FROM", "Values to convert", "Byte values to convert");
  const char* const captions[] = {"HEX", "BIN", "DEC"};
  const QString tips[] = {
      "Support syntax: 0x01 0x0F and 01,0F and [01][0F] and many others formats",
      "Values in base 2: 00001101 00001010", "Values in decimal: 13 10"};
  auto* bases = new QHBoxLayout;
  for (size_t i = 0; i < SW_FROM.size(); ++i) {
    SW_FROM[i] = new QRadioButton(captions[i], this);
    name_control(SW_FROM[i], QString("SW_FROM(%1)").arg(i), captions[i], tips[i]);
    bases->addWidget(SW_FROM[i]);
  }
  SW_FROM[0]->setChecked(true);
  bases->addStretch();
  auto* convert = new QPushButton("Convert", this);
  name_control(convert, "B_CONVERT", "Convert", "Convert the values into ASCII escapes");
  convert->setDefault(true);
  bases->addWidget(convert);

  auto* result = new QGroupBox("Result in ASCII format: ", this);
  INP_TO = new QLineEdit(result);
  name_control(INP_TO, "INP_TO", "Result in ASCII format", "The escapes to copy");
  auto* copy = new QPushButton("Copy", result);
  name_control(copy, "B_COPY_RESULT", "Copy", "Copy the result to the clipboard");
  copy->setAutoDefault(false);
  auto* result_row = new QHBoxLayout(result);
  result_row->addWidget(INP_TO, 1);
  result_row->addWidget(copy);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(INP_FROM);
  layout->addLayout(bases);
  layout->addWidget(result);
  layout->addStretch();

  connect(convert, &QPushButton::clicked, this, [this] { this->convert(); });
  connect(INP_FROM, &QLineEdit::returnPressed, this, [this] { this->convert(); });
  connect(copy, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(INP_TO->text()); });
}

void ConverterWindow::open() { bring_forward(*this); }

void ConverterWindow::convert() {
  std::optional<ConverterBase> base;
  const ConverterBase bases[] = {ConverterBase::Hex, ConverterBase::Bin, ConverterBase::Dec};
  for (size_t i = 0; i < SW_FROM.size(); ++i) {
    if (SW_FROM[i]->isChecked()) base = bases[i];
  }
  INP_TO->setText(to_unicode(convert_to_escapes(from_unicode(INP_FROM->text()), base)));
}

}  // namespace tavrin
