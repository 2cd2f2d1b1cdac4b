/*
 * Builds the filtering settings panel with two FilterTablesWidget copies that share one
 * FilterEditor and one settings model: one sits inside the panel, the other in a detached window.
 * The panel copy is handed to the editor at construction and withdrawn in the destructor. The
 * detached copy is handed over only while its window is open. Two enlarge buttons at the top right
 * both open the detached window.
 */
#include "ui/filtering_panel.h"

#include "ui/tool_pictures.h"
#include "ui/vector_icon.h"

namespace tavrin {

namespace {

// The detached window is never smaller than this (twips).
constexpr QSize kDetachedMinimum(5745, 4000);

}  // namespace

FilteringPanel::FilteringPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings,
                               FilterEditor& editor)
    : SettingsPanel(parent, "FR_CFG_FILTERING", "Data Filtering", 5, logic, settings),
      editor_(editor) {
  auto open_manual = [&logic] { logic.manual_page_clicked("filter-table.md"); };
  tables_ = new FilterTablesWidget(this, editor, settings, open_manual);
  // Margins of 10 on the left and right and 32 at the top. The height of height − 74 leaves 42
  // below.
  tables_->setGeometry(10, 32, width() - 20, height() - 74);

  auto* detached_tables = new FilterTablesWidget(nullptr, editor, settings, open_manual);
  detached_window_ = std::make_unique<DetachedWindow>(
      DetachedWindow::Names{"F_DATA_FILTERING", "Data Filtering Configuration",
                            "B_MAX_DATA_FILTERING", "Window On top / Not on top"},
      kDetachedMinimum, [this, detached_tables] { editor_.detached_opened(*detached_tables); },
      [this] { editor_.detached_closed(); });
  detached_window_->set_content(detached_tables);
  detached_window_->resize(640, 420);

  // Buttons are 26 wide with a step of 28, leaving a 2-pixel gap. The first starts at width − 36,
  // the second at width − 64.
  int right = width() - 10;
  for (const auto& [name, tip] :
       {std::pair{"B_MAX_CFG_FILTERING", "Maximize"},
        std::pair{"B_ZOOM_SRCH_REP", "Zoom the search and replace table"}}) {
    auto* opener = place(new QToolButton(this), name, tip, right - 26, 4, 26, 24, tip);
    opener->setIcon(vector_icon(tool_pictures::enlarge));
    opener->setAutoRaise(true);
    connect(opener, &QToolButton::clicked, this, [this] { detached_window_->open(); });
    right -= 28;
  }
  editor_.set_panel(tables_);
}

// Withdraws the panel view so the editor stops holding a pointer to a widget being destroyed.
FilteringPanel::~FilteringPanel() { editor_.set_panel(nullptr); }

}  // namespace tavrin
