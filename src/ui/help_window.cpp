/*
 * Builds the help dialog: a text browser filled once with fixed HTML, above a box holding only a
 * Close button, laid out in a column. Closing goes from the box's rejected signal to reject().
 * first_page hands the browser an empty anchor name before a showing.
 */
#include "ui/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavrin {

// text_ is parented to the dialog, so the dialog deletes it.
HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), text_(new QTextBrowser(this)) {
  // The object and accessible names are what tools find the dialog and its controls by.
  setObjectName("F_HELP");
  setWindowTitle("Tavrin Help");
  setAccessibleName("Tavrin Help");
  resize(560, 400);
  // A Close button plays the reject role, so the box emits rejected rather than accepted when it
  // is pressed.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* close = buttons->button(QDialogButtonBox::Close);
  close->setObjectName("B_HELP_CLOSE");
  close->setAccessibleName("Close");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  // Stretch 1 gives the browser all the height the button row does not need.
  layout->addWidget(text_, 1);
  layout->addWidget(buttons);
  text_->setObjectName("TXT_HELP");
  text_->setAccessibleName("Help text");
  // Links in the text open in the desktop's browser instead of replacing the help inside this one.
  text_->setOpenExternalLinks(true);
  text_->setHtml(
      "<h3>Tavrin</h3>"
      "<p>Tavrin types the data that arrives from serial ports, a watched file, TCP, the plugin "
      "link and on-screen buttons into the application that has the focus, or sends it on.</p>"
      // The built-in password stays valid after a new one is set, so only the first-start
      // hint names it, not this window that anyone at the machine can open.
      "<p><b>The password field.</b> Type the configuration password into the field at the top of "
      "the window to open the configuration. Click into the field to lock the configuration "
      "again: it is saved. Typing the exit password ends the program.</p>"
      "<p><b>The sections.</b> Each row of the picture is a section: its Enable box switches it "
      "on or off, the ON/OFF switch on the right sends processed data out there too, and the "
      "Config button opens its settings. A blinking red arrow shows a section in trouble.</p>"
      "<p><b>The command language.</b> Key names in braces are typed as keys: "
      "<code>{ENTER}</code>, <code>{TAB}</code>, <code>{F1}</code>. Commands such as "
      "<code>{CURDATE:dd/MM/yyyy}</code> or <code>{TX_SERIAL[text]}</code> run when the line is "
      "processed.</p>");
}

void HelpWindow::first_page() { text_->scrollToAnchor(QString()); }

}  // namespace tavrin
