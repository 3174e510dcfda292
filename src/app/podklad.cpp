// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/podklad.h"

#include "app/kontrolki.h"
#include "app/uslugi/stanwidoku.h"
#include "app/uslugi/uchwytsesji.h"
#include "app/uslugi/uslugi.h"
#include "app/uslugi/ustawieniaedytora.h"
#include "base/geometria.h"

#include <QImageReader>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {

// Where a w x h picture lies over the cells: fitted into kolumny*8 x wiersze*8 pixels with its
// aspect kept and centred, in the pixels of the workspace picture.
QRectF Miejsce(const GeometriaEkranu& g, std::int32_t kolumny, std::int32_t wiersze, QSize rozmiar)
{
    // W and H are the cell area in pixels at 8 per cell, e.g. 40 x 25 cells give 320 x 200.
    const double W = double(kolumny) * 8, H = double(wiersze) * 8;
    const double w = rozmiar.width(), h = rozmiar.height();
    double sw = W, sh = H;
    // The aspect ratios are compared without dividing; the relatively wider picture fills the
    // width. Example: 640 x 480 into 320 x 200 gives 640*200 = 128000, not more than 480*320 =
    // 153600, so the height fills, sw = round(640*200/480) = 267 and x0 = floor(53/2) = 26.
    if (w * H > h * W)
        sh = std::max(1.0, std::round(h * W / w));
    else
        sw = std::max(1.0, std::round(w * H / h));
    const double x0 = std::floor((W - sw) / 2), y0 = std::floor((H - sh) / 2);
    // The fitted rectangle, measured in 8-pixel cell units, is scaled by (g.S + g.G) / 8 and
    // offset by g.O on both axes.
    const double skala = double(g.S + g.G) / 8;
    return QRectF(g.O + x0 * skala, g.O + y0 * skala, sw * skala, sh * skala);
}

QImage CzytajObrazek(const QString& plik)
{
    QImageReader czytnik(plik);
    // The file's orientation metadata (such as EXIF rotation) is applied, so the picture is shown
    // upright.
    czytnik.setAutoTransform(true);
    // Gives a null image when reading fails; callers test isNull.
    return czytnik.read();
}

}  // namespace

TPodklad::TPodklad(QWidget* okno, Uslugi& uslugi, TObrazRoboczy& obraz) : QObject(okno), u_(uslugi), obraz_(obraz)
{
    setObjectName(QStringLiteral("Podklad"));
    // The workspace calls this hook while painting, which puts the picture into its drawing.
    obraz_.nakladka = [this](QPainter& p, const QRect& r) { Rysuj(p, r); };
    // A replaced session loads the reference remembered for the new document.
    connect(&u_.sesja, &UchwytSesji::zamieniona, this, &TPodklad::WczytajDlaDokumentu);
    // A document given its first name (Save as) keeps the reference it was shown with.
    connect(&u_.sesja, &UchwytSesji::zmieniono, this, [this] {
        // Saved again only when the file name differs from the one it was remembered under.
        if (podklad_ && zapamietanyDla_ != u_.sesja.sesja().nazwaPliku())
            Zapamietaj();
    });
    WczytajDlaDokumentu();
}

TPodklad* TPodklad::Okna(QWidget* okno)
{
    // Looked up by object name among direct children only.
    return okno ? okno->findChild<TPodklad*>(QStringLiteral("Podklad"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool TPodklad::Ustaw(const std::optional<PodkladDokumentu>& podklad)
{
    QImage obrazek;
    if (podklad) {
        // The picture is read before any state changes, so a failure leaves podklad_ and obrazek_
        // as they were.
        obrazek = CzytajObrazek(podklad->obraz);
        if (obrazek.isNull())
            return false;
    }
    podklad_ = podklad;
    // Opacity is held within 0..100, e.g. 150 becomes 100.
    if (podklad_)
        podklad_->krycie = std::clamp(podklad_->krycie, 0, 100);
    obrazek_ = std::move(obrazek);
    // Called for nullopt too, so clearing the reference is passed to the settings as well.
    Zapamietaj();
    obraz_.odswiez();
    return true;
}

void TPodklad::WczytajDlaDokumentu()
{
    const QString dokument = u_.sesja.sesja().nazwaPliku();
    podklad_ = CzytajPodklad(u_.ustawienia.lista(), dokument);
    obrazek_ = podklad_ ? CzytajObrazek(podklad_->obraz) : QImage();
    // A picture gone since is not shown, but stays remembered should it come back.
    if (obrazek_.isNull())
        podklad_.reset();
    // Recorded even when the document has no name, so the zmieniono handler notices when Save as
    // gives it one.
    zapamietanyDla_ = dokument;
    obraz_.odswiez();
}

void TPodklad::Zapamietaj()
{
    const QString dokument = u_.sesja.sesja().nazwaPliku();
    zapamietanyDla_ = dokument;
    // A document without a file name has nowhere to be remembered; only zapamietanyDla_ is
    // updated.
    if (dokument.isEmpty())
        return;
    ZapiszPodklad(u_.ustawienia.lista(), dokument, podklad_);
    u_.ustawienia.Zapisz();
}

void TPodklad::Rysuj(QPainter& p, const QRect& obszar) const
{
    // Nothing is painted at opacity 0.
    if (!podklad_ || obrazek_.isNull() || podklad_->krycie == 0)
        return;
    const c64kvfile& d = u_.sesja.sesja().dokument();
    // The geometry is rebuilt on every paint from the document size and the view, so the picture
    // follows changes of view.
    const GeometriaEkranu g(d.szerokosc(), d.wysokosc(), u_.widok.widok());
    const QRectF miejsce = Miejsce(g, d.szerokosc(), d.wysokosc(), obrazek_.size());
    // Skipped when the repaint rectangle misses the picture.
    if (!miejsce.intersects(obszar))
        return;
    // save/restore keeps the clip, opacity and render hint from affecting the workspace painting
    // that follows.
    p.save();
    p.setClipRect(obszar);
    p.setOpacity(podklad_->krycie / 100.0);
    // Smooth filtering, since the picture is scaled to whatever size the cells take.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(miejsce, obrazek_);
    p.restore();
}
