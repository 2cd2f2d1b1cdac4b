/*
 * Builds the FR_STEP help frame at a fixed pixel place on its parent: a bold title, the five
 * configuration steps in a read-only text box, and buttons for the manual, help and close. Each
 * click is handed to the main window's logic, and the frame is created hidden.
 */
#include "ui/step_panel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/control_names.h"
#include "ui/flow_pictures.h"
#include "ui/vector_icon.h"

namespace tavrin {

StepPanel::StepPanel(QWidget* parent, MainWindow& logic) : QFrame(parent) {
  setObjectName("FR_STEP");
  setAccessibleName("Welcome to configuration !");
  setGeometry(8, 92, 560, 316);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);

  auto* title = new QLabel("Welcome to configuration !", this);
  QFont font = title->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  title->setFont(font);
  title->setGeometry(12, 8, 360, 24);
  auto* heading = new QLabel("5 steps to configure Tavrin", this);
  heading->setGeometry(12, 34, 360, 20);

  auto* steps = new QPlainTextEdit(this);
  name_control(steps, "TXT_STEP", "5 steps to configure Tavrin");
  steps->setReadOnly(true);  // keys typed into it are ignored
  steps->setPlainText(
      "1. Enable only the section(s) that you would like to use.\n"
      "*To enable/disable, use the CheckBox to the left of each section.\n\n"
      "2. Use the ON/OFF switch to select the data direction.\n\n"
      "3. Use the button CONFIGURATION to configure each section.\n\n"
      "4. Configure the Data Filtering (if necessary).\n\n"
      "5. Click on the button: Save Configuration.");
  steps->setGeometry(12, 58, 536, 160);

  auto* manual = new QPushButton(
      "First, Click Here to download the configuration documentation for your harware device",
      this);
  name_control(manual, "Command3", manual->text());
  manual->setGeometry(12, 224, 536, 28);
  // The lambda keeps a reference to logic, so the MainWindow must outlive this panel and its
  // buttons.
  connect(manual, &QPushButton::clicked, this, [&logic] { logic.manual_clicked(); });

  auto* note = new QLabel("To return to this help Window click on the button: ", this);
  note->setGeometry(12, 262, 330, 22);
  auto* picture = new QToolButton(this);
  // Its icon is drawn from the vector help picture, and auto-raise shows the button's frame only
  // while the pointer is over it.
  name_control(picture, "B_HLP(1)", "Help", "Help");
  picture->setIcon(vector_icon(flow_pictures::help));
  picture->setAutoRaise(true);
  picture->setGeometry(344, 260, 26, 26);
  connect(picture, &QToolButton::clicked, this, [&logic] { logic.help_clicked(); });

  auto* close = new QPushButton("Close", this);
  name_control(close, "B_STEP_CLOSE", "Close");
  // Close sits 12 pixels in from the right edge of the 560-pixel-wide frame.
  close->setGeometry(478, 280, 70, 28);
  connect(close, &QPushButton::clicked, this, [&logic] { logic.step_close_clicked(); });
  hide();
}

}  // namespace tavrin
