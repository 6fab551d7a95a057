// bench_launch_bare_window: the yardstick of bench_launch. A QApplication and one shown widget
// of the phone window's size; at its first paint it writes "painted" on its output, then idles
// until the benchmark has read its memory and ends it.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        if (!m_painted) {
            m_painted = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.resize(375, 667);
    window.show();
    return application.exec();
}
