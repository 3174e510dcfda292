// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toeksport.h"

#include "app/tdialogloadsaveerror.h"
#include "export/c64/eksportc64.h"
#include "files/zapispliku.h"
#include "text/jezykwbudowany.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

struct WynikiEksportu {
    QStringList zapisane;
    QStringList bledy;
    bool anulowano = false;
};

namespace {

enum class Rodzaj { Png, Bmp, Jpg, Avi, Gif, Mp4, Prg, Seq, Asm };
constexpr int LICZBA_FORMATOW = 9;

struct Format {
    Rodzaj rodzaj;
    const char* nazwa;
    const char* rozszerzenie;
};
// The order the formats are written in, which is also the order of the filter entries.
constexpr Format FORMATY[LICZBA_FORMATOW] = {
    {Rodzaj::Png, "PNG", "png"}, {Rodzaj::Bmp, "BMP", "bmp"}, {Rodzaj::Jpg, "JPG", "jpg"},
    {Rodzaj::Avi, "AVI", "avi"}, {Rodzaj::Gif, "GIF", "gif"}, {Rodzaj::Mp4, "MP4", "mp4"},
    {Rodzaj::Prg, "PRG", "prg"}, {Rodzaj::Seq, "SEQ", "seq"}, {Rodzaj::Asm, "ASM", "asm"},
};

bool Stopklatka(Rodzaj r) { return r == Rodzaj::Png || r == Rodzaj::Bmp || r == Rodzaj::Jpg; }
bool DlaC64(Rodzaj r) { return r == Rodzaj::Prg || r == Rodzaj::Seq || r == Rodzaj::Asm; }

// A message of the language, else its built-in Polish text.
QString TekstLubWbudowany(const ListaNazw& teksty, const char* klucz)
{
    const QString nazwa = QLatin1String(klucz);
    const QString t = teksty.wartosc(nazwa);
    return t.isEmpty() ? ListaNazw(TekstyWbudowane()).wartosc(nazwa) : t;
}

// The C64 outputs into an open device; nothing is left in it when a program would not fit.
WynikC64 ZapiszC64(Rodzaj rodzaj, const c64kvfile& dokument, const OpcjeC64& opcje, QIODevice& plik)
{
    switch (rodzaj) {
    case Rodzaj::Prg: return ZapiszPrg(dokument, opcje, plik);
    case Rodzaj::Seq: return ZapiszSeq(dokument, opcje, plik);
    default: return ZapiszAsm(dokument, opcje, plik);
    }
}

// The still picture through Qt's writers: PNG as RGB with 8 bits a sample, BMP at 24 bits, JPEG at
// the writer's default quality.
WynikEksportu ZapiszObrazek(QIODevice& plik, const QImage& obraz, Rodzaj rodzaj)
{
    if (obraz.isNull())
        return WynikEksportu::Blad(QStringLiteral("the picture could not be rendered"));
    const char* format = rodzaj == Rodzaj::Png ? "png" : rodzaj == Rodzaj::Bmp ? "bmp" : "jpg";
    QImageWriter pisarz(&plik, format);
    if (!pisarz.write(obraz.convertToFormat(QImage::Format_RGB888))) {
        const QString powod = plik.errorString().isEmpty() || plik.errorString() == QLatin1String("Unknown error")
                                  ? pisarz.errorString()
                                  : plik.errorString();
        return WynikEksportu::Blad(powod);
    }
    return {};
}

// The Windows-style filter text ("NAME|*.ext|…") as Qt's name filters.
QStringList FiltryQt(const QString& filtr)
{
    const QStringList czesci = filtr.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filtry;
    for (qsizetype i = 0; i + 1 < czesci.size(); i += 2)
        filtry << QStringLiteral("%1 (%2)").arg(czesci[i], QString(czesci[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return filtry;
}

}  // namespace

QString TOEksport::FiltrEksportu(bool png, bool bmp, bool jpg, bool avi, bool gif, bool mp4, bool prg, bool seq,
                                 bool asm_)
{
    const bool zaznaczone[LICZBA_FORMATOW] = {png, bmp, jpg, avi, gif, mp4, prg, seq, asm_};
    QString filtr;
    for (int i = 0; i < LICZBA_FORMATOW; ++i)
        if (zaznaczone[i])
            filtr += QStringLiteral("%1|*.%2|").arg(QLatin1String(FORMATY[i].nazwa), QLatin1String(FORMATY[i].rozszerzenie));
    // One entry is 10 characters; more than one format gets the entry of all of them.
    if (filtr.size() > 10)
        filtr = QStringLiteral("***|*.png;*.bmp;*.jpg;*.avi;*.gif;*.mp4;*.prg;*.seq;*.asm");
    return filtr;
}

QString TOEksport::OdmowaRozmiaru(int kolumny, int wiersze, const WidokEkranu& widok, const ListaNazw& teksty)
{
    const int najwieksze = NajwiekszePowiekszenie(kolumny, wiersze, widok);
    if (najwieksze >= widok.powiekszenie())
        return {};
    if (najwieksze == 0)
        return TekstLubWbudowany(teksty, "eksport_za_duzy_zaden");
    return TekstLubWbudowany(teksty, "eksport_za_duzy").arg(widok.powiekszenie()).arg(najwieksze);
}

QString TOEksport::Tekst(const char* klucz) const
{
    return TekstLubWbudowany(dane_.teksty, klucz);
}

QString TOEksport::ZmienRozszerzenie(const QString& sciezka, const QString& rozszerzenie)
{
    const qsizetype ukosnik = std::max(sciezka.lastIndexOf(QLatin1Char('/')), sciezka.lastIndexOf(QLatin1Char('\\')));
    const qsizetype kropka = sciezka.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the name (".hidden") is no extension.
    if (kropka > ukosnik + 1)
        return sciezka.left(kropka) + rozszerzenie;
    return sciezka + rozszerzenie;
}

TOEksport::TOEksport(Dane dane, QWidget* rodzic)
    : QDialog(rodzic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dane_(std::move(dane))
{
    setObjectName(QStringLiteral("OEksport"));
    setWindowTitle(QStringLiteral("Eksport"));

    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(14, 14, 14, 10);
    uklad->setSpacing(8);
    auto nazwij = [](QWidget* w, const char* nazwa) {
        w->setObjectName(QLatin1String(nazwa));
        return w;
    };
    sLabel1 = new QLabel(QStringLiteral("Eksportuj bieżącą klatkę:"), this);
    nazwij(sLabel1, "sLabel1");
    sCheckBox1 = new QCheckBox(QStringLiteral("PNG"), this);
    sCheckBox2 = new QCheckBox(QStringLiteral("BMP"), this);
    sCheckBox3 = new QCheckBox(QStringLiteral("JPG"), this);
    sCheckBox4 = new QCheckBox(QStringLiteral("GIF"), this);
    sCheckBox4->setEnabled(false);
    sLabel2 = new QLabel(QStringLiteral("Eksportuj animację jako:"), this);
    nazwij(sLabel2, "sLabel2");
    sCheckBox5 = new QCheckBox(QStringLiteral("AVI"), this);
    sCheckBox6 = new QCheckBox(QStringLiteral("GIF"), this);
    sCheckBox7 = new QCheckBox(QStringLiteral("MP4"), this);
    sCheckBox7->setToolTip(QStringLiteral("Animacja jako film MP4 (H.264), do przeglądarek i odtwarzaczy"));
    sLabel3 = new QLabel(Tekst("c64_grupa"), this);
    nazwij(sLabel3, "sLabel3");
    sCheckBox8 = new QCheckBox(Tekst("c64_prg"), this);
    sCheckBox9 = new QCheckBox(Tekst("c64_seq"), this);
    sCheckBox10 = new QCheckBox(Tekst("c64_asm"), this);
    const char* nazwy[] = {"sCheckBox1", "sCheckBox2", "sCheckBox3", "sCheckBox4", "sCheckBox5",
                           "sCheckBox6", "sCheckBox7", "sCheckBox8", "sCheckBox9", "sCheckBox10"};
    QCheckBox* pola[] = {sCheckBox1, sCheckBox2, sCheckBox3, sCheckBox4, sCheckBox5,
                         sCheckBox6, sCheckBox7, sCheckBox8, sCheckBox9, sCheckBox10};
    for (int i = 0; i < 10; ++i)
        nazwij(pola[i], nazwy[i]);
    sLabel4 = new QLabel(Tekst("c64_poczatek"), this);
    nazwij(sLabel4, "sLabel4");
    sEditKolumna = new QSpinBox(this);
    sEditWiersz = new QSpinBox(this);
    nazwij(sEditKolumna, "sEditKolumna");
    nazwij(sEditWiersz, "sEditWiersz");
    const c64kvfile* dokument = dane_.scena.dokument;
    sEditKolumna->setRange(0, dokument ? std::max(dokument->szerokosc() - 1, 0) : 0);
    sEditWiersz->setRange(0, dokument ? std::max(dokument->wysokosc() - 1, 0) : 0);
    sEditKolumna->setValue(dane_.poczatekC64.x());
    sEditWiersz->setValue(dane_.poczatekC64.y());

    uklad->addWidget(sLabel1);
    auto* stopklatki = new QHBoxLayout();
    for (QCheckBox* p : {sCheckBox1, sCheckBox2, sCheckBox3, sCheckBox4})
        stopklatki->addWidget(p);
    stopklatki->addStretch(1);
    uklad->addLayout(stopklatki);
    uklad->addWidget(sLabel2);
    auto* animacje = new QHBoxLayout();
    for (QCheckBox* p : {sCheckBox5, sCheckBox6, sCheckBox7})
        animacje->addWidget(p);
    animacje->addStretch(1);
    uklad->addLayout(animacje);
    uklad->addWidget(sLabel3);
    auto* c64 = new QHBoxLayout();
    for (QCheckBox* p : {sCheckBox8, sCheckBox9, sCheckBox10})
        c64->addWidget(p);
    c64->addStretch(1);
    uklad->addLayout(c64);
    auto* poczatek = new QHBoxLayout();
    poczatek->addWidget(sLabel4);
    poczatek->addWidget(sEditKolumna);
    poczatek->addWidget(sEditWiersz);
    poczatek->addStretch(1);
    uklad->addLayout(poczatek);

    sGauge1 = new QProgressBar(this);
    sGauge2 = new QProgressBar(this);
    nazwij(sGauge1, "sGauge1");
    nazwij(sGauge2, "sGauge2");
    sGauge1->setRange(0, 1);
    sGauge2->setRange(0, LICZBA_FORMATOW);
    for (QProgressBar* g : {sGauge1, sGauge2}) {
        g->setValue(0);
        g->setFormat(QStringLiteral("%p%"));
        g->setVisible(false);
        // Hidden gauges keep their room, so the dialog does not jump when they appear.
        QSizePolicy polityka = g->sizePolicy();
        polityka.setRetainSizeWhenHidden(true);
        g->setSizePolicy(polityka);
        uklad->addWidget(g);
    }

    auto* przyciski = new QHBoxLayout();
    przyciski->addStretch(1);
    sBitBtn1 = new QPushButton(QStringLiteral("Anuluj"), this);
    sBitBtn2 = new QPushButton(QStringLiteral("OK"), this);
    nazwij(sBitBtn1, "sBitBtn1");
    nazwij(sBitBtn2, "sBitBtn2");
    sBitBtn2->setDefault(true);
    przyciski->addWidget(sBitBtn1);
    przyciski->addWidget(sBitBtn2);
    uklad->addLayout(przyciski);
    uklad->setSizeConstraint(QLayout::SetFixedSize);

    connect(sBitBtn1, &QPushButton::clicked, this, &TOEksport::sBitBtn1Click);
    connect(sBitBtn2, &QPushButton::clicked, this, &TOEksport::sBitBtn2Click);

    wybierzPlik = [this]() -> QString {
        QFileDialog* d = dane_.dialogZapisu;
        if (!d || d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
            return {};
        return d->selectedFiles().first();
    };
    pokazBledy = [this](const QStringList& bledy) {
        TDialogLoadSaveError okno(this);
        okno.LabelInfo->setText(bledy.join(QLatin1Char('\n')));
        okno.exec();
    };
}

TOEksport::~TOEksport()
{
    if (watek_) {
        przerwij_->store(true);
        watek_->wait();
        delete watek_;
    }
}

void TOEksport::sBitBtn2Click()
{
    // A click while an export runs must not start a second one inside it.
    if (watek_)
        return;
    const QString filtr = FiltrEksportu(sCheckBox1->isChecked(), sCheckBox2->isChecked(), sCheckBox3->isChecked(),
                                        sCheckBox5->isChecked(), sCheckBox6->isChecked(), sCheckBox7->isChecked(),
                                        sCheckBox8->isChecked(), sCheckBox9->isChecked(), sCheckBox10->isChecked());
    if (filtr.isEmpty())
        return;
    // A picture larger than an image can hold is refused before a name is asked for; the dialog
    // stays open, so the user can leave those formats out. Animation frames never show the grid.
    if (const c64kvfile* d = dane_.scena.dokument) {
        WidokEkranu bezSiatki = dane_.widok;
        bezSiatki.siatka = false;
        QString odmowa;
        if (sCheckBox1->isChecked() || sCheckBox2->isChecked() || sCheckBox3->isChecked())
            odmowa = OdmowaRozmiaru(d->szerokosc(), d->wysokosc(), dane_.widok, dane_.teksty);
        if (odmowa.isEmpty() && (sCheckBox5->isChecked() || sCheckBox6->isChecked() || sCheckBox7->isChecked()))
            odmowa = OdmowaRozmiaru(d->szerokosc(), d->wysokosc(), bezSiatki, dane_.teksty);
        if (!odmowa.isEmpty()) {
            if (pokazBledy)
                pokazBledy({odmowa});
            return;
        }
    }

    // The save dialog is Save As's too: its filter and default extension are put back afterwards.
    QFileDialog* d = dane_.dialogZapisu;
    QStringList filtry;
    QString wybranyFiltr, rozszerzenie;
    if (d) {
        filtry = d->nameFilters();
        wybranyFiltr = d->selectedNameFilter();
        rozszerzenie = d->defaultSuffix();
        d->setNameFilters(FiltryQt(filtr));
        // A name typed without extension comes back as .xxx, which every format replaces.
        d->setDefaultSuffix(QStringLiteral("xxx"));
        if (!dane_.sciezkaEksportu.isEmpty()) {
            const QFileInfo poprzedni(dane_.sciezkaEksportu);
            d->setDirectory(poprzedni.absolutePath());
            d->selectFile(poprzedni.fileName());
        }
    }
    const QString nazwa = wybierzPlik ? wybierzPlik() : QString();
    if (d) {
        d->setNameFilters(filtry);
        d->selectNameFilter(wybranyFiltr);
        d->setDefaultSuffix(rozszerzenie);
    }
    if (nazwa.isEmpty()) {
        accept();
        return;
    }
    dane_.sciezkaEksportu = nazwa;
    Uruchom(nazwa);
}

void TOEksport::Uruchom(const QString& nazwa)
{
    const bool zaznaczone[LICZBA_FORMATOW] = {sCheckBox1->isChecked(), sCheckBox2->isChecked(),
                                              sCheckBox3->isChecked(), sCheckBox5->isChecked(),
                                              sCheckBox6->isChecked(), sCheckBox7->isChecked(),
                                              sCheckBox8->isChecked(), sCheckBox9->isChecked(),
                                              sCheckBox10->isChecked()};
    // The still is the picture as shown; animation frames are rendered afresh by the worker.
    QImage obraz;
    if (zaznaczone[0] || zaznaczone[1] || zaznaczone[2])
        obraz = ObrazStopklatki(dane_.scena, dane_.widok);
    const ZrodloKlatek klatki = KlatkiDokumentu(dane_.scena, dane_.widok);
    const QString tekstBledu = Tekst("eksport_blad_zapisu");
    // The C64 messages carry their own arguments; a failed write names the file and the reason.
    const QString tekstZaDuzo = Tekst(KLUCZ_C64_ZA_DUZO);
    const QString tekstBleduC64 = Tekst(KLUCZ_C64_BLAD_ZAPISU);
    const QString tekstNiepelny = Tekst("zapis_niepelny");
    const QString tekstTylkoDoOdczytu = Tekst("zapis_tylko_do_odczytu");
    const c64kvfile* dokument = dane_.scena.dokument;
    OpcjeC64 opcjeC64;
    opcjeC64.kolumna = sEditKolumna->value();
    opcjeC64.wiersz = sEditWiersz->value();
    opcjeC64.shifted = dane_.scena.zestawShifted;
    opcjeC64.klatka = dane_.scena.aktualnaKlatka;

    zapisane_.clear();
    bledy_.clear();
    sGauge1->setRange(0, 1);
    sGauge1->setValue(0);
    sGauge2->setValue(0);
    sGauge1->setVisible(true);
    sGauge2->setVisible(true);

    przerwij_ = std::make_shared<std::atomic<bool>>(false);
    wyniki_ = std::make_shared<WynikiEksportu>();
    auto przerwij = przerwij_;
    auto wyniki = wyniki_;
    QList<bool> lista(std::begin(zaznaczone), std::end(zaznaczone));
    watek_ = QThread::create([this, lista, obraz, klatki, nazwa, tekstBledu, tekstZaDuzo, tekstBleduC64, tekstNiepelny,
                              tekstTylkoDoOdczytu, dokument, opcjeC64, przerwij, wyniki] {
        for (int i = 0; i < LICZBA_FORMATOW && !wyniki->anulowano; ++i) {
            if (lista[i]) {
                const Format& f = FORMATY[i];
                const bool still = Stopklatka(f.rodzaj);
                const bool c64 = DlaC64(f.rodzaj);
                const QString plik = ZmienRozszerzenie(nazwa, QLatin1Char('.') + QLatin1String(f.rozszerzenie));
                const int ile = still || c64 ? 1 : klatki.liczba;
                QMetaObject::invokeMethod(this, [this, ile] { Postep(0, ile); }, Qt::QueuedConnection);
                auto postep = [this, przerwij](int zrobione, int wszystkie) {
                    QMetaObject::invokeMethod(this, [this, zrobione, wszystkie] { Postep(zrobione, wszystkie); },
                                              Qt::QueuedConnection);
                    return !przerwij->load();
                };
                // The target is replaced only by a complete, checked file; a failed or cancelled one
                // leaves nothing and an older file of that name as it was.
                WynikEksportu w;
                QString komunikatC64;  // a program refused as too large, with its own message
                if (przerwij->load()) {
                    w = WynikEksportu::Anulowany();
                } else {
                    const WynikZapisu zapis = ZapiszPlik(plik, [&](QIODevice& wyjscie) {
                        if (still) {
                            w = ZapiszObrazek(wyjscie, obraz, f.rodzaj);
                            if (w.ok)
                                postep(1, 1);
                        } else if (c64) {
                            const WynikC64 w64 = dokument ? ZapiszC64(f.rodzaj, *dokument, opcjeC64, wyjscie) : WynikC64{};
                            if (w64.blad == BladC64::ZaDuzo) {
                                QString t = tekstZaDuzo;
                                for (const QString& a : w64.argumenty)
                                    t = t.arg(a);
                                komunikatC64 = t;
                                w = WynikEksportu::Blad(w64.tekst);
                            } else if (!w64.ok()) {
                                w = WynikEksportu::Blad(w64.argumenty.value(0));
                            } else {
                                postep(1, 1);
                            }
                        } else {
                            const FormatAnimacji a = f.rodzaj == Rodzaj::Avi   ? FormatAnimacji::Avi
                                                     : f.rodzaj == Rodzaj::Gif ? FormatAnimacji::Gif
                                                                               : FormatAnimacji::Mp4;
                            w = ZapiszAnimacje(wyjscie, a, klatki, postep);
                        }
                        return w.ok;
                    }, przerwij.get());
                    if (w.ok && !zapis.zapisano)
                        w = zapis.anulowano                           ? WynikEksportu::Anulowany()
                            : zapis.powod == PowodZapisu::Niepelny ? WynikEksportu::Blad(tekstNiepelny)
                            : zapis.powod == PowodZapisu::TylkoDoOdczytu ? WynikEksportu::Blad(tekstTylkoDoOdczytu)
                                                                    : WynikEksportu::Blad(zapis.bladSystemu);
                }
                if (!w.ok) {
                    if (w.anulowano)
                        wyniki->anulowano = true;
                    else if (!komunikatC64.isEmpty())
                        wyniki->bledy << komunikatC64;
                    else if (c64)
                        wyniki->bledy << tekstBleduC64.arg(QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(plik), w.blad));
                    else
                        wyniki->bledy << QStringLiteral("%1%2 (%3)").arg(tekstBledu, QDir::toNativeSeparators(plik), w.blad);
                } else {
                    wyniki->zapisane << plik;
                }
            }
            QMetaObject::invokeMethod(this, [this, i] { sGauge2->setValue(i + 1); }, Qt::QueuedConnection);
        }
    });
    connect(watek_, &QThread::finished, this, &TOEksport::Koniec, Qt::QueuedConnection);
    watek_->start();
}

void TOEksport::Postep(int zrobione, int wszystkie)
{
    if (!watek_)
        return;
    if (sGauge1->maximum() != std::max(wszystkie, 1))
        sGauge1->setRange(0, std::max(wszystkie, 1));
    sGauge1->setValue(zrobione);
}

void TOEksport::Koniec()
{
    if (!watek_)
        return;
    watek_->wait();
    delete watek_;
    watek_ = nullptr;
    zapisane_ = wyniki_->zapisane;
    bledy_ = wyniki_->bledy;
    const bool anulowano = wyniki_->anulowano || zamknijPoZakonczeniu_;
    emit eksportZakonczony();
    if (anulowano) {
        done(Anulowano);
        return;
    }
    if (!bledy_.isEmpty() && pokazBledy)
        pokazBledy(bledy_);
    accept();
}

void TOEksport::sBitBtn1Click()
{
    reject();
}

void TOEksport::reject()
{
    // A running export is stopped first; the dialog closes once its partial file is gone.
    if (watek_) {
        przerwij_->store(true);
        zamknijPoZakonczeniu_ = true;
        return;
    }
    done(Anulowano);
}

void TOEksport::closeEvent(QCloseEvent* e)
{
    if (watek_) {
        reject();
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
