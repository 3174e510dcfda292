// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the editor as a user meets it: a fresh process that shows the main window with a
// new document and quits after its first paint, against a fresh process that does the same for a
// typical Qt editor window of the same size (kaleidra-bench-empty: Fusion, a menu bar of 10 menus
// of 8 items, a tool bar of 20 of our SVG icons, a status bar and a label). Both offscreen; each
// time runs to the first paint; medians of runs taken alternately in one go.
#include "pomiar.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int PRZEBIEGI = 9;

struct Start {
    double okno = 0;   // median seconds of the editor's process
    double pusty = 0;  // the same for the typical window
    double oknoCpu = 0;   // median processor seconds of a whole run of the editor
    double pustyCpu = 0;  // and of the typical window
};

// Processor seconds (user and system) used by the children that have ended so far.
double CzasDzieci()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

// Seconds from starting the program to the line it prints after its first paint (what the user
// waits for; writing the settings on the way out is not start-up), or a negative value when it
// failed.
double Uruchom(const QString& program, const QStringList& argumenty, const QProcessEnvironment& srodowisko,
               QByteArray* linia = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(srodowisko);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer zegar;
    zegar.start();
    p.start(program, argumenty);
    while (!p.canReadLine())
        if (!p.waitForReadyRead(60000))
            return -1;
    const double czas = double(zegar.nsecsElapsed()) * 1e-9;
    const QByteArray wiersz = p.readLine();
    if (linia)
        *linia = wiersz;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return czas;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

const Start& Zmierz()
{
    static const Start wynik = [] {
        // A data home and settings of our own, so the runs never touch the real home.
        static QTemporaryDir dom;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert("QT_QPA_PLATFORM", "offscreen");
        srodowisko.insert("XDG_DATA_HOME", dom.filePath("data"));
        srodowisko.insert("XDG_CONFIG_HOME", dom.filePath("config"));
        srodowisko.insert("KALEIDRA_QUIT_AFTER_PAINT", "1");
        // The first start copies the shipped files and tells the window's size.
        QByteArray rozmiar;
        if (Uruchom(KALEIDRA_EDITOR, {}, srodowisko, &rozmiar) < 0)
            return Start{};
        const QStringList wh = QString::fromLatin1(rozmiar).trimmed().split(u'x');
        const QStringList argumenty = wh.size() == 2 ? wh : QStringList{};
        Uruchom(KALEIDRA_EMPTY_WINDOW, argumenty, srodowisko);
        std::vector<double> okno, pusty, oknoCpu, pustyCpu;
        for (int i = 0; i < PRZEBIEGI; ++i) {
            double cpu = CzasDzieci();
            okno.push_back(Uruchom(KALEIDRA_EDITOR, {}, srodowisko));
            oknoCpu.push_back(CzasDzieci() - cpu);
            cpu = CzasDzieci();
            pusty.push_back(Uruchom(KALEIDRA_EMPTY_WINDOW, argumenty, srodowisko));
            pustyCpu.push_back(CzasDzieci() - cpu);
        }
        if (std::count_if(okno.begin(), okno.end(), [](double t) { return t < 0; })
            || std::count_if(pusty.begin(), pusty.end(), [](double t) { return t < 0; }))
            return Start{};
        return Start{Mediana(okno), Mediana(pusty), Mediana(oknoCpu), Mediana(pustyCpu)};
    }();
    return wynik;
}

double StartRatio()
{
    return Zmierz().pusty > 0 ? Zmierz().okno / Zmierz().pusty : -1;
}

// The two medians themselves, in milliseconds, so the ratio can be read against them.
double StartMs()
{
    return Zmierz().okno * 1e3;
}

double PustyMs()
{
    return Zmierz().pusty * 1e3;
}

// Processor time alone, which a busy machine disturbs less than the wall clock (whole runs,
// the way out included).
double CpuRatio()
{
    return Zmierz().pustyCpu > 0 ? Zmierz().oknoCpu / Zmierz().pustyCpu : -1;
}

}  // namespace

KALEIDRA_WSKAZNIK("startup_process_ratio", StartRatio);
KALEIDRA_WSKAZNIK("startup_process_cpu_ratio", CpuRatio);
KALEIDRA_WSKAZNIK("startup_process_window_ms", StartMs);
KALEIDRA_WSKAZNIK("startup_process_empty_ms", PustyMs);
