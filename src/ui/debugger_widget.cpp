/*
 * Builds the debugger's controls and serves as the DebuggerView through which the Debugger pushes
 * trace lines and the test-send state. Every click, double click and Enter is forwarded to the
 * Debugger; the widget keeps only what is on screen. The trace list is capped at
 * TraceLog::kMaxLines rows by dropping the oldest as new batches arrive. Only the detached widget
 * has the Auto Scroll switch, which changes how append_lines scrolls.
 */
#include "ui/debugger_widget.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/qt/code_page.h"
#include "ui/control_names.h"
#include "ui/flow_pictures.h"
#include "ui/shown_text.h"
#include "ui/tool_pictures.h"
#include "ui/vector_icon.h"

namespace tavrin {

namespace {

constexpr const char* kSendTip = "Transmit Text or Command to all";
// Passed to shown_entry with the replacement text when it becomes the send-later tooltip.
constexpr int kLongestTip = 200;

}  // namespace

DebuggerWidget::DebuggerWidget(QWidget* parent, Debugger& debugger, SettingsModel& settings,
                               Actions actions, bool detached)
    : QWidget(parent), debugger_(debugger), binder_(settings) {
  trace_list_ = new QListWidget(this);
  name_control(trace_list_, "LST_DEBUG", "DEBUG SCREEN", "DEBUG SCREEN Double Click to Clear");
  // One height for every row: long lines are never measured one by one.
  trace_list_->setUniformItemSizes(true);
  trace_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(trace_list_, &QListWidget::itemDoubleClicked, this,
          [this] { debugger_.clear_clicked(); });

  send_now_button_ = send_button("B_TEST_SEND_NOW", "Send:");
  connect(send_now_button_, &QPushButton::clicked, this, [this] { debugger_.send_now_clicked(); });
  send_later_button_ = send_button("B_TEST_SEND", Debugger::kSendLaterCaption);
  connect(send_later_button_, &QPushButton::clicked, this,
          [this] { debugger_.send_later_clicked(); });
  // Any change of INP_OUTPUT rebuilds the send-later tooltip from the model's replacement.
  binder_.on_change("INP_OUTPUT", [this] { show_last_replacement(); });

  command_box_ = new QComboBox(this);
  name_control(command_box_, "INP_TST_CMD", "Test command", "Text or command to transmit");
  command_box_->setEditable(true);
  // Typed text is not added to the list, which keeps only the test commands from Debugger.
  command_box_->setInsertPolicy(QComboBox::NoInsert);
  command_box_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  for (const std::string& sample : Debugger::test_commands())
    command_box_->addItem(to_unicode(sample));
  binder_.bind_combo(command_box_, "INP_TST_CMD");
  // Enter reaches the edit part through the box: its signal catches both ways.
  connect(command_box_->lineEdit(), &QLineEdit::returnPressed, this,
          [this] { debugger_.send_now_clicked(); });
  // The filter catches double clicks on the edit field, which send the command at once (see
  // eventFilter).
  command_box_->lineEdit()->installEventFilter(this);

  auto* dec = new QRadioButton("DEC", this);
  name_control(dec, "SW_DEBUG_DISPLAY(0)", "DEC", "Display in decimal format");
  auto* hex = new QRadioButton("HEX", this);
  name_control(hex, "SW_DEBUG_DISPLAY(1)", "HEX", "Display in hexadecimal format");
  binder_.bind_options({{dec, "SW_DEBUG_DISPLAY(0)"}, {hex, "SW_DEBUG_DISPLAY(1)"}});

  auto* tools = new QHBoxLayout;
  tools->setSpacing(2);
  auto* clear = tool("B_DEBUG_CLR", "Clear Debug Screen", tool_pictures::eraser);
  connect(clear, &QToolButton::clicked, this, [this] { debugger_.clear_clicked(); });
  auto* copy = tool("B_LOG_COPY", "Copy Debug Data to clipboard", tool_pictures::copy);
  connect(copy, &QToolButton::clicked, this, [this] { debugger_.copy_clicked(); });
  auto* save = tool("B_SAVE_DEBUG", Debugger::kSaveCaption, flow_pictures::disk);
  connect(save, &QToolButton::clicked, this, [this] { debugger_.save_clicked(); });
  auto* converter = tool("B_CNV_HEX_DEC_BIN", "HEX or BIN Converter Tool", tool_pictures::binary);
  connect(converter, &QToolButton::clicked, this, actions.open_converter);
  auto* manual = tool("PIC_MANUAL_SMALL", "Manual", flow_pictures::help);
  connect(manual, &QToolButton::clicked, this, actions.open_manual);
  for (QWidget* button : {clear, copy, save, converter, manual}) tools->addWidget(button);
  tools->addStretch();
  // Only the detached widget has the switch; in the panel scroll_switch_ stays null, and
  // append_lines then always scrolls to the bottom.
  if (detached) {
    scroll_switch_ = new QCheckBox("Auto Scroll", this);
    name_control(scroll_switch_, "SW_SCROLL", "Auto Scroll", "Show the newest line");
    scroll_switch_->setChecked(true);
    tools->addWidget(scroll_switch_);
  }
  tools->addWidget(dec);
  tools->addWidget(hex);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  grid->addWidget(trace_list_, 0, 0, 1, 2);
  grid->addWidget(send_now_button_, 1, 0);
  grid->addWidget(command_box_, 1, 1, 2, 1, Qt::AlignVCenter);
  grid->addWidget(send_later_button_, 2, 0);
  grid->addLayout(tools, 3, 0, 1, 2);
  // Row 0 and column 1 take all extra space: the trace grows, the command box widens.
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(1, 1);
}

QToolButton* DebuggerWidget::tool(const char* name, const QString& caption,
                                  void (*drawing)(QPainter&, const QRectF&, const QPalette&)) {
  auto* button = new QToolButton(this);
  name_control(button, name, caption, caption);
  button->setText(caption);
  button->setIcon(vector_icon(drawing));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setAutoRaise(true);
  return button;
}

QPushButton* DebuggerWidget::send_button(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, this);
  name_control(button, name, caption, kSendTip);
  // Not auto-default, so Enter is left to the command box's returnPressed handler.
  button->setAutoDefault(false);
  // Fills its background so the palette set by show_test_send shows on the button.
  button->setAutoFillBackground(true);
  return button;
}

// The replacement of the entry selected in the filter editor, for a look before a test send.
void DebuggerWidget::show_last_replacement() {
  const std::string& replacement = binder_.model().get(&ProcessingSection::replacement);
  // An empty replacement falls back to the general send tip; otherwise the tooltip shows the
  // replacement through shown_entry, limited by kLongestTip.
  send_later_button_->setToolTip(replacement.empty() ? QString(kSendTip)
                                                     : shown_entry(replacement, kLongestTip));
}

bool DebuggerWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == command_box_->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
    debugger_.send_now_clicked();
  }
  // The event is never consumed: the line edit still handles the double click as usual.
  return QWidget::eventFilter(watched, event);
}

// Trims so the list holds at most kMaxLines rows after the batch. If kMaxLines were 1000: 990 rows
// and a batch of 30 give first_added 0 and excess 20, so the 20 oldest go and 30 are added. A
// batch of 1500 gives first_added 500, so only its last 1000 lines count; excess is then at least
// the row count and the list is cleared.
void DebuggerWidget::append_lines(const std::vector<std::string>& lines) {
  const int keep = static_cast<int>(TraceLog::kMaxLines);
  const int added = static_cast<int>(lines.size());
  // Updates stay off during the batch so the list repaints once at the end.
  trace_list_->setUpdatesEnabled(false);
  const int first_added = std::max(0, added - keep);
  int excess = trace_list_->count() + (added - first_added) - keep;
  if (excess >= trace_list_->count()) {
    trace_list_->clear();
  } else {
    while (excess-- > 0) delete trace_list_->takeItem(0);
  }
  for (int i = first_added; i < added; ++i) {
    trace_list_->addItem(shown_trace_line(lines[static_cast<size_t>(i)]));
  }
  // The panel always jumps to the bottom; the detached one follows the newest row only while Auto
  // Scroll is checked, otherwise its view stays where the operator left it.
  if (scroll_switch_ == nullptr) {
    trace_list_->scrollToBottom();
  } else if (scroll_switch_->isChecked()) {
    trace_list_->setCurrentRow(trace_list_->count() - 1);
  }
  trace_list_->setUpdatesEnabled(true);
}

void DebuggerWidget::clear_lines() { trace_list_->clear(); }

void DebuggerWidget::show_test_send(const std::string& caption, bool counting) {
  send_later_button_->setText(to_unicode(caption));
  for (QWidget* control :
       {static_cast<QWidget*>(send_later_button_), static_cast<QWidget*>(command_box_)}) {
    // Each call starts from the parent's palette, so a later call with counting false restores the
    // normal colours.
    QPalette palette = control->parentWidget()->palette();
    if (counting) {
      palette.setColor(QPalette::Button, flow_pictures::kLightRed);  // ROUGE: the warning colour
      palette.setColor(QPalette::Base, flow_pictures::kLightRed);
      palette.setColor(QPalette::ButtonText, Qt::black);
      palette.setColor(QPalette::Text, Qt::black);
    }
    control->setPalette(palette);
  }
  // While counting, nothing reaches the window but the countdown's own end.
  window()->setEnabled(!counting);
  // A disabled window loses its focus: the command box takes it back, ready for the next text.
  if (command_box_->isVisible()) command_box_->setFocus(Qt::OtherFocusReason);
}

}  // namespace tavrin
