/*
 * A tool window over one UsbScale: buttons poll the scale once or toggle continuous polling, an
 * editable box sets the specific manufacturer, labels show the found maker and model, and a list
 * mirrors the scale log's results. It subscribes to the scale's display_changed and the log's
 * added signals, keeping both connections in connections_. Each redraw reads the scale's current
 * state rather than anything passed with the signal. Results are redrawn only while the window is
 * visible, and showEvent fills them each time it is shown.
 */
#include "ui/scale_window.h"

#include <QLineEdit>

#include "channels/usb/usb_scale.h"
#include "platform/qt/code_page.h"
#include "ui/control_names.h"

namespace tavrin {

ScaleWindow::ScaleWindow(QWidget* parent, UsbScale& scale)
    : QWidget(parent, Qt::Window), scale_(scale) {
  name_control(this, "F_USB_SCALE", "USB scale");
  setWindowTitle("USB scale");
  resize(480, 360);

  read_ = new QPushButton("Read", this);
  name_control(read_, "B_USB_READ", "Read", "Read the scale once");
  read_->setGeometry(8, 8, 110, 26);
  continuous_ = new QPushButton("Continuous", this);
  name_control(continuous_, "B_USB_CONTINUOUS", "Continuous", "Read the scale every second");
  continuous_->setGeometry(124, 8, 140, 26);

  auto* specific = new QLabel("Specific Manufacturer:", this);
  specific->setGeometry(8, 42, 150, 24);
  manufacturer_box_ = new QComboBox(this);
  name_control(manufacturer_box_, "INP_MANUFAC_SPECIFIC", "Specific Manufacturer");
  manufacturer_box_->setEditable(true);
  manufacturer_box_->setGeometry(160, 42, 312, 24);
  manufacturer_box_->setEditText(to_unicode(scale_.specific_manufacturer()));

  auto* manufacturer = new QLabel("Manufacturer:", this);
  manufacturer->setGeometry(8, 72, 90, 20);
  manufacturer_ = new QLabel(this);
  name_control(manufacturer_, "AFF_USB_MANUFACTURER", "Manufacturer");
  manufacturer_->setGeometry(100, 72, 140, 20);
  auto* model = new QLabel("Model:", this);
  model->setGeometry(246, 72, 50, 20);
  model_ = new QLabel(this);
  name_control(model_, "AFF_USB_MODEL", "Model");
  model_->setGeometry(296, 72, 176, 20);

  lstResults = new QListWidget(this);
  name_control(lstResults, "lstResults", "Results");
  lstResults->setGeometry(8, 98, 464, 254);

  connect(read_, &QPushButton::clicked, this, [this] {
    // A separator line goes into the log before the poll, so each click stands out in the results.
    scale_.log().add(
        "------------------------------[Click on TEST BUTTON]------------------------------");
    scale_.poll();
  });
  connect(continuous_, &QPushButton::clicked, this, [this] { scale_.toggle_continuous(); });
  connect(manufacturer_box_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { scale_.set_specific_manufacturer(from_unicode(text)); });
  connections_.push_back(scale_.display_changed.connect([this] { show_display(); }));
  connections_.push_back(scale_.log().added.connect([this] { show_results(); }));
  show_display();
  show_results();
}

void ScaleWindow::show_display() {
  const UsbScaleDisplay& display = scale_.display();
  continuous_->setText(to_unicode(display.continuous_caption));
  manufacturer_->setText(to_unicode(display.manufacturer));
  model_->setText(to_unicode(display.model));
  // The makers of the other devices, with the typed text kept.
  QStringList makers;
  for (const std::string& maker : display.manufacturers) makers << to_unicode(maker);
  QStringList present;
  for (int i = 0; i < manufacturer_box_->count(); ++i) present << manufacturer_box_->itemText(i);
  // The items are rebuilt only when the maker list differs, so a display change with the same
  // makers leaves the box and the operator's typing untouched.
  if (makers != present) {
    const QString text = manufacturer_box_->currentText();
    // Blocking signals keeps clear and setEditText from emitting editTextChanged, which is
    // connected to set_specific_manufacturer and would otherwise pass an empty text to the scale
    // in between.
    const QSignalBlocker quiet(manufacturer_box_);
    manufacturer_box_->clear();
    manufacturer_box_->addItems(makers);
    manufacturer_box_->setEditText(text);
  }
}

void ScaleWindow::showEvent(QShowEvent* event) {
  show_results();
  QWidget::showEvent(event);
}

void ScaleWindow::show_results() {
  // Every added log line rebuilds the whole list, so a hidden window skips that work; showEvent
  // fills it in when shown.
  if (!isVisible()) return;  // filled when shown
  const auto& results = scale_.log().lstResults();
  lstResults->clear();
  for (const std::string& line : results) lstResults->addItem(to_unicode(line));
  lstResults->scrollToBottom();
}

}  // namespace tavrin
