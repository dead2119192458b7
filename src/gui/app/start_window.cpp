/*
 * Builds the start window from twip-placed widgets: a framed logo, five title lines, the main
 * command buttons, and a hidden lab-task group with a task list and an Open button. Every push
 * button reports its clicks through the single command signal, carrying its object name, so
 * callers act on the start_button names. applyLanguage rewrites the titles and task texts for a
 * known language. showLabFrame switches to lab mode by showing the task group, shifting two
 * buttons and hiding three.
 */
#include "gui/app/start_window.h"

#include <QFrame>

#include "core/app/languages.h"
#include "gui/app/qt_text.h"

namespace drimo::gui {

namespace {
QPushButton* Button(QWidget* parent, const char* name, const char* text, int left, int top,
                    int width, int height) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    PlaceTw(b, left, top, width, height);
    return b;
}
}  // namespace

StartWindow::StartWindow(QWidget* parent) : QWidget(parent) {
    setObjectName("s3_1");
    setAutoFillBackground(true);
    auto* shape1 = new QFrame(this);
    shape1->setObjectName("Shape1");
    shape1->setFrameShape(QFrame::Box);
    PlaceTw(shape1, 105, 105, 8415, 5055);

    auto* image1 = MakeLabel(this, "Image1", "QVZ", 630, 315, 1815, 2280, 20);
    image1->setAlignment(Qt::AlignCenter);
    image1->setFrameShape(QFrame::Panel);
    image1->setFrameShadow(QFrame::Raised);
    image1->setStyleSheet("background: rgb(0,64,128); color: white; font-weight: bold");

    // Top of each title line. Index 2 is the program name and is placed again after the loop;
    // index 4 is taller to take two lines.
    static constexpr int kTop[5] = {420, 735, 1680, 1155, 1995};
    for (int i = 0; i < 5; ++i) {
        title_[i] = MakeLabel(this, QString("Label1_%1").arg(i), "", 2625, kTop[i], 5790,
                              i == 4 ? 645 : 300, i == 2 ? 16 : 9);
        title_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        title_[i]->setWordWrap(true);
    }
    title_[2]->setText("DRIMO");
    title_[2]->setFont(SmallFont(16, true));
    // Overrides the loop's position for the name, placing it higher and taller to fit the larger
    // bold font.
    PlaceTw(title_[2], 2625, 1500, 5790, 480);

    Button(this, start_button::kCompleteInit, "Complete Initialization", 1260, 2940, 3690, 540);
    Button(this, start_button::kPartialInit, "Partial Initialization", 1260, 3675, 3690, 540);
    Button(this, start_button::kShowChange, "Show / Change", 1260, 4410, 6105, 540);
    Button(this, start_button::kSimulation, "Simulation", 5355, 2940, 2010, 540);
    Button(this, start_button::kExit, "Exit", 5355, 3675, 2010, 540);

    // The group box starts hidden; in this file only showLabFrame shows it.
    frame1_ = new QGroupBox("Vezba ", this);
    frame1_->setObjectName("Frame1");
    PlaceTw(frame1_, 315, 2625, 4530, 2220);
    frame1_->hide();
    // The task name and text start from defaults. applyLanguage translates whatever they currently
    // hold, and setTask replaces them.
    label3_ = MakeLabel(frame1_, "Label3", Q(kDefaultTaskNameS), 210, 315, 4110, 225);
    label3_->setFont(SmallFont(8, true));
    label2_ = MakeLabel(frame1_, "Label2", Q(kDefaultTaskTextS), 210, 600, 4110, 780);
    label2_->setWordWrap(true);
    label2_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label4_ = MakeLabel(frame1_, "Label4", "Izbor vezbe:", 210, 1530, 4110, 225);
    combo1_ = new QComboBox(frame1_);
    combo1_->setObjectName("Combo1");
    PlaceTw(combo1_, 210, 1785, 3345, 315);
    Button(frame1_, start_button::kOpenTask, "Open", 3710, 1785, 750, 315);

    // Must follow every button's creation. findChildren also searches nested children, so the Open
    // button inside the group box gets connected, but a button added later would not.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        const QString name = b->objectName();
        connect(b, &QPushButton::clicked, this, [this, name] { Q_EMIT command(name); });
    }
}

QPushButton* StartWindow::button(const char* name) const {
    return findChild<QPushButton*>(name);
}

void StartWindow::applyLanguage(const std::string& language) {
    // Languages other than these three leave the window unchanged.
    if (language != "S" && language != "S_CE" && language != "E") return;
    const auto lines = StartWindowTitleLines(language);
    for (int i : {0, 1, 3, 4}) title_[i]->setText(Q(lines[i]));
    frame1_->setTitle(Q(StartWindowFrameCaption(language)));
    label4_->setText(Q(StartWindowTaskHeading(language)));
    label3_->setText(
        QString::fromStdString(TranslateTaskName(language, label3_->text().toStdString())));
    label2_->setText(
        QString::fromStdString(TranslateTaskText(language, label2_->text().toStdString())));
}

void StartWindow::showLabFrame(const std::vector<std::string>& names, int index) {
    // In lab mode the group moves slightly right and down. Simulation and Exit slide right to 5755
    // twips and keep their vertical position.
    PlaceTw(frame1_, 420, 2835, 4635, 2220);
    frame1_->show();
    for (const char* b : {start_button::kSimulation, start_button::kExit}) {
        QPushButton* w = button(b);
        w->move(TwipsToPixels(5755), w->y());
    }
    combo1_->clear();
    for (const std::string& n : names) combo1_->addItem(QString::fromStdString(n));
    // Selects entry index − 1, so 1 picks the first name and 0 gives −1, which leaves the list
    // with no selection.
    combo1_->setCurrentIndex(index - 1);
    for (const char* b :
         {start_button::kCompleteInit, start_button::kPartialInit, start_button::kShowChange})
        button(b)->hide();
}

void StartWindow::setTask(const QString& name, const QString& text) {
    label3_->setText(name);
    label2_->setText(text);
}

}  // namespace drimo::gui
