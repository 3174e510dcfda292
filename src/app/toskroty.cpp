#include "app/toskroty.h"

#include "display/paleta.h"
#include "files/listanazw.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QString Kod(const QString& kodJezyka)
{
    return kodJezyka.isEmpty() ? QStringLiteral("pl") : kodJezyka;
}

QString PierwszyIstniejacy(const QString& folder, const QString& przed, const QString& kod, const QString& po)
{
    for (const QString& k : {Kod(kod), QStringLiteral("en"), QStringLiteral("pl")}) {
        const QString sciezka = QDir(folder).filePath(przed + k + po);
        if (QFileInfo(sciezka).isFile())
            return sciezka;
    }
    return {};
}

std::uint32_t Skladowa(const QString& tekst)
{
    const auto liczba = CzytajLiczbe(tekst);
    return liczba ? std::uint32_t(*liczba) & 0xFFu : 0u;
}

// Element names whose start tag is the whole element.
bool Pusty(const QString& znacznik)
{
    static const QStringList puste = {QStringLiteral("img"), QStringLiteral("br"), QStringLiteral("hr"),
                                      QStringLiteral("input")};
    return puste.contains(znacznik.toLower());
}

// The page without the elements whose IDs are "obrazek1" … "obrazekN".
QString BezObrazkow(const QString& html, int n)
{
    static const QRegularExpression poczatek(
        QStringLiteral(R"(<([A-Za-z][A-Za-z0-9]*)\b[^>]*\bid\s*=\s*["']?obrazek(\d+)["']?[^>]*>)"));
    QString wynik;
    qsizetype od = 0;
    auto m = poczatek.match(html, od);
    while (m.hasMatch()) {
        const int numer = m.captured(2).toInt();
        if (numer < 1 || numer > n) {
            wynik += html.mid(od, m.capturedEnd() - od);
            od = m.capturedEnd();
            m = poczatek.match(html, od);
            continue;
        }
        wynik += html.mid(od, m.capturedStart() - od);
        const QString znacznik = m.captured(1);
        qsizetype koniec = m.capturedEnd();
        if (!Pusty(znacznik) && !m.captured(0).endsWith(QStringLiteral("/>"))) {
            // Find the matching end tag, counting nested elements of the same name.
            const QRegularExpression znaczniki(QStringLiteral("<(/?)") + QRegularExpression::escape(znacznik)
                                                   + QStringLiteral(R"(\b[^>]*>)"),
                                               QRegularExpression::CaseInsensitiveOption);
            int glebokosc = 1;
            auto z = znaczniki.match(html, koniec);
            koniec = html.size();
            while (z.hasMatch()) {
                glebokosc += z.captured(1).isEmpty() ? 1 : -1;
                if (glebokosc == 0) {
                    koniec = z.capturedEnd();
                    break;
                }
                z = znaczniki.match(html, z.capturedEnd());
            }
        }
        od = koniec;
        m = poczatek.match(html, od);
    }
    return wynik + html.mid(od);
}

}  // namespace

ZrodloObrazka RozbierzZrodloObrazka(const QString& zrodlo, std::uint32_t kolorDomyslny)
{
    const qsizetype i = zrodlo.indexOf(QStringLiteral("?rgb="));
    if (i < 0)
        return {zrodlo, kolorDomyslny};
    const QString czesci = zrodlo.mid(i + 5);
    const QString r = czesci.section(u':', 0, 0);
    const QString reszta = czesci.contains(u':') ? czesci.section(u':', 1) : QString();
    const QString g = reszta.section(u':', 0, 0);
    const QString b = reszta.contains(u':') ? reszta.section(u':', 1) : QString();
    return {zrodlo.left(i), Skladowa(r) | Skladowa(g) << 8 | Skladowa(b) << 16};
}

QString StronaSkrotow(const QString& folderDanych, const QString& kodJezyka)
{
    return PierwszyIstniejacy(folderDanych, QStringLiteral("shortcuts_"), kodJezyka, QStringLiteral(".htm"));
}

QString PlikPomocy(const QString& folderDanych, const QString& kodJezyka)
{
    return PierwszyIstniejacy(folderDanych, QStringLiteral("help_"), kodJezyka, QStringLiteral(".html"));
}

QString KomunikatBrakuPomocy()
{
    return QStringLiteral("The help files are missing! Please reinstall Kaleidra or search for help online!\n\n"
                          "Na dysku brakuje plików pomocy do programu! Przeinstaluj program lub poszukaj pomocy online!");
}

void UruchomPomoc(const QString& folderDanych, const QString& kodJezyka,
                  const std::function<void(const QString&)>& brakPlikow)
{
    const QString plik = PlikPomocy(folderDanych, kodJezyka);
    if (plik.isEmpty()) {
        if (brakPlikow)
            brakPlikow(KomunikatBrakuPomocy());
        return;
    }
    // Failures (no browser registered) are not reported.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(plik).absoluteFilePath()));
}

PrzegladarkaSkrotow::PrzegladarkaSkrotow(QWidget* rodzic)
    : QTextBrowser(rodzic)
{
    setObjectName(QStringLiteral("html"));
    setOpenLinks(false);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, QColor(0x60, 0x60, 0x60));
    setPalette(p);
    document()->setDefaultStyleSheet(QStringLiteral("body { color: #606060; } code, kbd, pre, tt { font-family: monospace; }"));
    connect(this, &QTextBrowser::anchorClicked, this, &PrzegladarkaSkrotow::htmlHotSpotClick);
}

bool PrzegladarkaSkrotow::WczytajStrone(const QString& sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return false;
    zrodlo_ = QString::fromUtf8(plik.readAll());
    folderStrony_ = QFileInfo(sciezka).absolutePath();
    obrazkiWidoczne_ = false;
    liczbaObrazkow_ = 0;
    static const QRegularExpression dyrektywa(QStringLiteral(R"(<!--#\s*(\w+)([^>]*?)-->)"));
    for (auto it = dyrektywa.globalMatch(zrodlo_); it.hasNext();) {
        const auto m = it.next();
        htmlInclude(m.captured(1), m.captured(2));
    }
    Uloz();
    return true;
}

void PrzegladarkaSkrotow::htmlInclude(const QString& polecenie, const QString& parametry)
{
    if (polecenie != QStringLiteral("maximgid"))
        return;
    static const QRegularExpression num(QStringLiteral(R"(\bnum\s*=\s*["']?([^"'\s]*))"));
    const auto m = num.match(parametry);
    const auto liczba = m.hasMatch() ? CzytajLiczbe(m.captured(1)) : std::nullopt;
    liczbaObrazkow_ = liczba && *liczba > 0 && *liczba <= 100000 ? int(*liczba) : 0;
}

void PrzegladarkaSkrotow::Uloz()
{
    const int pozycja = verticalScrollBar()->value();
    document()->setBaseUrl(QUrl::fromLocalFile(folderStrony_ + u'/'));
    setHtml(obrazkiWidoczne_ ? zrodlo_ : BezObrazkow(zrodlo_, liczbaObrazkow_));
    verticalScrollBar()->setValue(pozycja);
}

void PrzegladarkaSkrotow::htmlHotSpotClick(const QUrl& cel)
{
    const QString tekst = cel.toString();
    if (tekst == QStringLiteral("pstrykobrazki")) {
        obrazkiWidoczne_ = !obrazkiWidoczne_;
        Uloz();
        return;
    }
    if (tekst.startsWith(u'#')) {
        scrollToAnchor(tekst.mid(1));
        return;
    }
    if (cel.isRelative()) {
        const QString sciezka = QDir(folderStrony_).filePath(cel.path());
        if (QFileInfo(sciezka).isFile() && sciezka.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)) {
            WczytajStrone(sciezka);
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(sciezka));
        return;
    }
    QDesktopServices::openUrl(cel);
}

QVariant PrzegladarkaSkrotow::loadResource(int typ, const QUrl& nazwa)
{
    if (typ != QTextDocument::ImageResource)
        return QTextBrowser::loadResource(typ, nazwa);
    const ZrodloObrazka zrodlo = RozbierzZrodloObrazka(nazwa.toString(), kolorTlaObrazka);
    // Relative names are taken from the page's folder, not from the program's current one.
    const QString sciezka = QDir::isRelativePath(zrodlo.plik) && !folderStrony_.isEmpty()
                                ? QDir(folderStrony_).filePath(zrodlo.plik)
                                : zrodlo.plik;
    const QFileInfo info(sciezka);
    if (zrodlo.plik.isEmpty() || !info.isFile())
        return QTextBrowser::loadResource(typ, nazwa);
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    const QByteArray dane = plik.readAll();
    if (!sciezka.endsWith(QStringLiteral(".png")))
        return dane;
    QImage png;
    if (!png.loadFromData(dane, "PNG"))
        return {};
    QImage obraz(png.size(), QImage::Format_RGB32);
    obraz.fill(KolorPiksela(zrodlo.kolor));
    QPainter malarz(&obraz);
    malarz.drawImage(0, 0, png);
    malarz.end();
    return obraz;
}

QPointer<TOSkroty> TOSkroty::otwarte_;

TOSkroty::TOSkroty()
    : QWidget(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("OSkroty"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/ikony/podpowiedz.svg")));
    setWindowTitle(QStringLiteral(" "));
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 8, 8, 8);
    html = new PrzegladarkaSkrotow(this);
    uklad->addWidget(html);
    setFocusProxy(html);
    resize(664, 298);
}

TOSkroty* TOSkroty::Pokaz(const QString& folderDanych, const QString& kodJezyka, QWidget* wlasciciel,
                          const std::function<void(const QString&)>& brakPlikow)
{
    if (otwarte_)
        return nullptr;
    const QString strona = StronaSkrotow(folderDanych, kodJezyka);
    auto* okno = new TOSkroty();
    if (strona.isEmpty() || !okno->html->WczytajStrone(strona)) {
        delete okno;
        if (brakPlikow)
            brakPlikow(KomunikatBrakuPomocy());
        return nullptr;
    }
    otwarte_ = okno;
    if (wlasciciel)
        okno->move(wlasciciel->window()->frameGeometry().center() - okno->rect().center());
    okno->show();
    return okno;
}

void TOSkroty::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    html->setFocus();
}
