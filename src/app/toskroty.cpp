// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toskroty.h"

#include "display/paleta.h"
#include "text/stronaskrotow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

QString Kod(const QString& kodJezyka)
{
    // An empty code stands for Polish.
    return kodJezyka.isEmpty() ? QStringLiteral("pl") : kodJezyka;
}

QString PierwszyIstniejacy(const MiejscaDanych& dane, const QString& przed, const QString& kod, const QString& po)
{
    // The first path found wins. For example, code "de" with prefix "shortcuts_" and suffix ".htm"
    // tries "shortcuts_de.htm", then "shortcuts_en.htm", then "shortcuts_pl.htm". It answers empty
    // only when all three are missing.
    for (const QString& k : {Kod(kod), QStringLiteral("en"), QStringLiteral("pl")})
        if (const QString sciezka = dane.Znajdz(przed + k + po); !sciezka.isEmpty())
            return sciezka;
    return {};
}

}  // namespace

QString StronaSkrotow(const MiejscaDanych& dane, const QString& kodJezyka)
{
    return PierwszyIstniejacy(dane, QStringLiteral("shortcuts_"), kodJezyka, QStringLiteral(".htm"));
}

QString PlikPomocy(const MiejscaDanych& dane, const QString& kodJezyka)
{
    return PierwszyIstniejacy(dane, QStringLiteral("help_"), kodJezyka, QStringLiteral(".html"));
}

QString KomunikatBrakuPomocy(const MiejscaDanych& dane)
{
    return QStringLiteral("The help files are missing! Please reinstall Kaleidra or search for help online!\n\n"
                          "Na dysku brakuje plików pomocy do programu! Przeinstaluj program lub poszukaj pomocy online!\n\n")
           + dane.foldery().join(u'\n');
}

PrzegladarkaSkrotow::PrzegladarkaSkrotow(QWidget* rodzic)
    : QTextBrowser(rodzic)
{
    setObjectName(QStringLiteral("html"));
    // QTextBrowser does not follow links itself; every click goes to htmlHotSpotClick, which
    // decides between toggling pictures, anchors, local pages and the system's handler.
    setOpenLinks(false);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, QColor(0x60, 0x60, 0x60));
    setPalette(p);
    // The default style sheet repeats the grey of the palette, so text without its own colour
    // matches it.
    document()->setDefaultStyleSheet(QStringLiteral("body { color: #606060; } code, kbd, pre, tt { font-family: monospace; }"));
    connect(this, &QTextBrowser::anchorClicked, this, &PrzegladarkaSkrotow::htmlHotSpotClick);
}

bool PrzegladarkaSkrotow::WczytajStrone(const QString& sciezka)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return false;
    // The source is kept whole so Uloz can rebuild either variant, pictures shown or hidden,
    // without reading the file again.
    zrodlo_ = QString::fromUtf8(plik.readAll());
    folderStrony_ = QFileInfo(sciezka).absolutePath();
    // Every page loaded, including one reached through a link, starts with its pictures hidden.
    obrazkiWidoczne_ = false;
    // This must run before Uloz, which uses liczbaObrazkow_ to take the picture blocks out.
    htmlInclude();
    Uloz();
    return true;
}

void PrzegladarkaSkrotow::htmlInclude()
{
    liczbaObrazkow_ = LiczbaObrazkowStrony(zrodlo_);
}

void PrzegladarkaSkrotow::Uloz()
{
    // setHtml puts the view back at the top, so the position is saved and restored and toggling
    // does not jump.
    const int pozycja = verticalScrollBar()->value();
    // The trailing slash makes relative names resolve inside the page's folder rather than against
    // its parent.
    document()->setBaseUrl(QUrl::fromLocalFile(folderStrony_ + u'/'));
    setHtml(obrazkiWidoczne_ ? zrodlo_ : StronaBezObrazkow(zrodlo_, liczbaObrazkow_));
    verticalScrollBar()->setValue(pozycja);
}

void PrzegladarkaSkrotow::htmlHotSpotClick(const QUrl& cel)
{
    const QString tekst = cel.toString();
    // The toggle link may arrive as the bare word or already resolved against the base URL as a
    // local file.
    if (tekst == QStringLiteral("pstrykobrazki") || (cel.isLocalFile() && cel.fileName() == QStringLiteral("pstrykobrazki"))) {
        obrazkiWidoczne_ = !obrazkiWidoczne_;
        if (!obrazkiWidoczne_) {
            Uloz();
            return;
        }
        // The pictures appear where the page declares them, often below the part in view: the
        // view goes to the first of them, so the click visibly does something.
        QStringList bez;
        // The block texts before the pictures are shown are saved. After the rebuild, the first
        // block that differs is where new content begins.
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            bez << b.text();
        Uloz();
        QTextBlock b = document()->begin();
        for (qsizetype i = 0; b.isValid() && i < bez.size() && b.text() == bez[i]; ++i)
            b = b.next();
        if (b.isValid())
            verticalScrollBar()->setValue(int(document()->documentLayout()->blockBoundingRect(b).top()));
        return;
    }
    // A "#name" link scrolls within the page.
    if (tekst.startsWith(u'#')) {
        scrollToAnchor(tekst.mid(1));
        return;
    }
    if (cel.isRelative()) {
        // A relative link is taken from the page's folder. An existing ".htm" file replaces the
        // page in this viewer; anything else goes to the system's handler.
        const QString sciezka = QDir(folderStrony_).filePath(cel.path());
        if (QFileInfo(sciezka).isFile() && sciezka.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)) {
            WczytajStrone(sciezka);
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(sciezka));
        return;
    }
    // Absolute links, such as web addresses, open outside.
    QDesktopServices::openUrl(cel);
}

QVariant PrzegladarkaSkrotow::loadResource(int typ, const QUrl& nazwa)
{
    // Only pictures are handled here; other resources take the base class's way.
    if (typ != QTextDocument::ImageResource)
        return QTextBrowser::loadResource(typ, nazwa);
    // The document may hand the name over resolved against the page's folder.
    const QString tekst = nazwa.isLocalFile()
                              ? nazwa.toLocalFile() + (nazwa.hasQuery() ? u'?' + nazwa.query(QUrl::FullyDecoded) : QString())
                              : nazwa.toString();
    // This splits the source text into the file name and the colour. A name with no colour gets
    // kolorTlaObrazka.
    const ZrodloObrazka zrodlo = RozbierzZrodloObrazka(tekst, kolorTlaObrazka);
    // Relative names are taken from the page's folder, not from the program's current one.
    const QString sciezka = QDir::isRelativePath(zrodlo.plik) && !folderStrony_.isEmpty()
                                ? QDir(folderStrony_).filePath(zrodlo.plik)
                                : zrodlo.plik;
    const QFileInfo info(sciezka);
    // A missing file falls back to the base class.
    if (zrodlo.plik.isEmpty() || !info.isFile())
        return QTextBrowser::loadResource(typ, nazwa);
    QFile plik(sciezka);
    // An unreadable file gives an empty variant, so no picture shows.
    if (!plik.open(QIODevice::ReadOnly))
        return {};
    const QByteArray dane = plik.readAll();
    // Files other than PNG go to the document as raw bytes. The test is case-sensitive, so ".PNG"
    // also goes raw.
    if (!sciezka.endsWith(QStringLiteral(".png")))
        return dane;
    QImage png;
    if (!png.loadFromData(dane, "PNG"))
        return {};
    // The PNG is painted over a solid fill in an image with no alpha, so its transparent parts
    // show the requested colour.
    QImage obraz(png.size(), QImage::Format_RGB32);
    obraz.fill(KolorPiksela(zrodlo.kolor));
    QPainter malarz(&obraz);
    malarz.drawImage(0, 0, png);
    malarz.end();
    return obraz;
}

// QPointer turns null when the window is deleted, which frees Pokaz to open a new one after a
// close.
QPointer<TOSkroty> TOSkroty::otwarte_;

TOSkroty::TOSkroty()
    : QWidget(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("OSkroty"));
    // Closing deletes the window, which clears otwarte_.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(QStringLiteral(":/ikony/podpowiedz.svg")));
    // The help window names the program and its version.
#ifdef KALEIDRA_WERSJA
    setWindowTitle(QStringLiteral("Kaleidra " KALEIDRA_WERSJA));
#else
    setWindowTitle(QStringLiteral("Kaleidra"));
#endif
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 8, 8, 8);
    html = new PrzegladarkaSkrotow(this);
    uklad->addWidget(html);
    // Focusing the window focuses the browser, so the keys scroll the page.
    setFocusProxy(html);
    resize(664, 298);
}

TOSkroty* TOSkroty::Pokaz(const MiejscaDanych& dane, const QString& kodJezyka, QWidget* wlasciciel,
                          const std::function<void(const QString&)>& brakPlikow)
{
    // While a window is open the call answers nullptr and leaves that window as it is.
    if (otwarte_)
        return nullptr;
    const QString strona = StronaSkrotow(dane, kodJezyka);
    auto* okno = new TOSkroty();
    // The window is made first because its viewer does the loading. When the page is missing or
    // unreadable, the window is deleted without ever being shown.
    if (strona.isEmpty() || !okno->html->WczytajStrone(strona)) {
        delete okno;
        if (brakPlikow)
            brakPlikow(KomunikatBrakuPomocy(dane));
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
    // Focus is set after the show so it lands on the visible page.
    html->setFocus();
}
