// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toeksport.h"

#include "app/tdialogloadsaveerror.h"
#include "text/jezykwbudowany.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

// Filled by the worker thread and read by Koniec only after the thread has been waited for, so the
// two threads never use it at once.
struct WynikiEksportu {
    QStringList zapisane;
    QList<WynikFormatu> bledy;  // of the formats that failed, worded by the dialog in its language
    QList<WynikFormatu> ostrzezenia;  // of the formats written with a message
    bool anulowano = false;
};

namespace {

// A message of the language, else its built-in Polish text.
QString TekstLubWbudowany(const ListaNazw& teksty, const QString& klucz)
{
    const QString t = teksty.wartosc(klucz);
    // An empty value in the language counts as missing, and the built-in list is asked for the
    // same key.
    return t.isEmpty() ? ListaNazw(TekstyWbudowane()).wartosc(klucz) : t;
}

// The Windows-style filter text ("NAME|*.ext|…") as Qt's name filters.
QStringList FiltryQt(const QString& filtr)
{
    const QStringList czesci = filtr.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filtry;
    // The parts are taken in pairs of name and pattern; an odd last part has no pattern and is
    // dropped. For example "PNG|*.png|" becomes "PNG (*.png)", and "***|*.png;*.bmp" becomes "***
    // (*.png *.bmp)".
    for (qsizetype i = 0; i + 1 < czesci.size(); i += 2)
        filtry << QStringLiteral("%1 (%2)").arg(czesci[i], QString(czesci[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return filtry;
}

}  // namespace

QList<const FormatEksportu*> TOEksport::zaznaczone() const
{
    QList<const FormatEksportu*> formaty;
    // pola_ follows the table's order, so the result does too, whatever order the boxes are ticked
    // in.
    for (const auto& [pole, format] : pola_)
        if (pole->isChecked())
            formaty << format;
    return formaty;
}

QString TOEksport::FiltrEksportu(const QList<const FormatEksportu*>& formaty) const
{
    // With several formats, a single "***" entry lists the extension of every box in pola_, ticked
    // or not. One name then serves all formats, each replacing its extension.
    if (formaty.size() > 1) {
        QStringList wszystkie;
        for (const auto& [pole, format] : pola_)
            wszystkie << QStringLiteral("*.") + format->rozszerzenie();
        return QStringLiteral("***|") + wszystkie.join(QLatin1Char(';'));
    }
    QString filtr;
    for (const FormatEksportu* f : formaty)
        filtr += QStringLiteral("%1|*.%2|").arg(QLatin1String(f->nazwa), f->rozszerzenie());
    // An empty list gives an empty filter, which sBitBtn2Click takes as nothing ticked.
    return filtr;
}

ZadanieEksportu TOEksport::zadanie() const
{
    ZadanieEksportu z;
    z.scena = dane_.scena;
    z.widok = dane_.widok;
    z.kolumna = sEditKolumna->value();
    z.wiersz = sEditWiersz->value();
    // Index 1 of each list is the second item offered: the shifted set and ACME. Any other index
    // means the unshifted set and ca65.
    z.zestawC64 = sComboZestaw->currentIndex() == 1;
    z.skladnia = sComboAsembler->currentIndex() == 1 ? SkladniaAsm::Acme : SkladniaAsm::Ca65;
    return z;
}

QString TOEksport::Komunikat(const WynikFormatu& wynik) const
{
    // A result with no key carries its message already worded and is shown unchanged.
    if (wynik.klucz.isEmpty())
        return wynik.tekst;
    QString t = TekstLubWbudowany(dane_.teksty, wynik.klucz);
    if (wynik.kod == KodFormatu::BladZapisu) {
        // The file and the reason, the reason in the language where it has a code of its own.
        const QString powod =
            wynik.powod == PowodZapisu::Niepelny         ? Tekst("zapis_niepelny")
            : wynik.powod == PowodZapisu::TylkoDoOdczytu ? Tekst("zapis_tylko_do_odczytu")
                                                         : wynik.argumenty.value(1);
        const QString plik = QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(wynik.argumenty.value(0)), powod);
        // "eksport_blad_zapisu" is a beginning the file follows; "c64_blad_zapisu" names it as %1.
        return t.contains(QLatin1String("%1")) ? t.arg(plik) : t + plik;
    }
    for (const QString& a : wynik.argumenty)
        t = t.arg(a);
    return t;
}

QString TOEksport::Tekst(const char* klucz) const
{
    return TekstLubWbudowany(dane_.teksty, QLatin1String(klucz));
}

QString TOEksport::ZmienRozszerzenie(const QString& sciezka, const QString& rozszerzenie)
{
    // Both separators count, so Windows and Unix paths both work. Neither being found gives -1.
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
    // The still-GIF box is shown but cannot be ticked, and it is left out of pola_ below.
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
    // The boxes that write (the still GIF does not), by the format each stands for.
    const std::pair<QCheckBox*, const char*> formaty[] = {
        {sCheckBox1, "png"}, {sCheckBox2, "bmp"}, {sCheckBox3, "jpg"}, {sCheckBox5, "avi"}, {sCheckBox6, "gif"},
        {sCheckBox7, "mp4"}, {sCheckBox8, "prg"}, {sCheckBox9, "seq"}, {sCheckBox10, "asm"},
    };
    // A table format with no box here gets no entry. pola_ takes the table's order and points at
    // the table's entries, which the worker later reads.
    for (const FormatEksportu& f : FormatyEksportu())
        for (const auto& [pole, id] : formaty)
            if (QLatin1String(id) == QLatin1String(f.id))
                pola_.emplace_back(pole, &f);
    sLabel4 = new QLabel(Tekst("c64_poczatek"), this);
    nazwij(sLabel4, "sLabel4");
    sEditKolumna = new QSpinBox(this);
    sEditWiersz = new QSpinBox(this);
    nazwij(sEditKolumna, "sEditKolumna");
    nazwij(sEditWiersz, "sEditWiersz");
    const c64kvfile* dokument = dane_.scena.dokument;
    // An empty or missing document gives the range 0 to 0. The values set after the ranges are
    // held to them, so a start cell outside the picture is clamped.
    sEditKolumna->setRange(0, dokument ? std::max(dokument->szerokosc() - 1, 0) : 0);
    sEditWiersz->setRange(0, dokument ? std::max(dokument->wysokosc() - 1, 0) : 0);
    sEditKolumna->setValue(dane_.poczatekC64.x());
    sEditWiersz->setValue(dane_.poczatekC64.y());
    sLabel5 = new QLabel(Tekst("c64_zestaw"), this);
    nazwij(sLabel5, "sLabel5");
    sComboZestaw = new QComboBox(this);
    nazwij(sComboZestaw, "sComboZestaw");
    sComboZestaw->addItems({Tekst("c64_zestaw_unshifted"), Tekst("c64_zestaw_shifted")});
    // The set shown in the workspace unless the user picks the other.
    sComboZestaw->setCurrentIndex(dane_.scena.zestawShifted ? 1 : 0);
    sLabel6 = new QLabel(Tekst("c64_asembler"), this);
    nazwij(sLabel6, "sLabel6");
    sComboAsembler = new QComboBox(this);
    nazwij(sComboAsembler, "sComboAsembler");
    sComboAsembler->addItems({QStringLiteral("ca65"), QStringLiteral("ACME")});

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
    auto* zestaw = new QHBoxLayout();
    zestaw->addWidget(sLabel5);
    zestaw->addWidget(sComboZestaw);
    zestaw->addWidget(sLabel6);
    zestaw->addWidget(sComboAsembler);
    zestaw->addStretch(1);
    uklad->addLayout(zestaw);

    sLabelFormat = new QLabel(this);
    nazwij(sLabelFormat, "sLabelFormat");
    // Room for the longest name, so the dialog keeps its width from format to format.
    sLabelFormat->setMinimumWidth(sLabelFormat->fontMetrics().horizontalAdvance(Tekst("eksport_trwa") + QStringLiteral("WWWW")));
    sGauge1 = new QProgressBar(this);
    sGauge2 = new QProgressBar(this);
    nazwij(sGauge1, "sGauge1");
    nazwij(sGauge2, "sGauge2");
    sGauge1->setRange(0, 1);
    // One step per box that writes. The worker moves this gauge once for each box, ticked or not,
    // so it ends full.
    sGauge2->setRange(0, int(pola_.size()));
    for (QProgressBar* g : {sGauge1, sGauge2}) {
        g->setValue(0);
        g->setFormat(QStringLiteral("%p%"));
    }
    // Hidden gauges keep their room, so the dialog does not jump when they appear.
    for (QWidget* w : std::initializer_list<QWidget*>{sLabelFormat, sGauge1, sGauge2}) {
        w->setVisible(false);
        QSizePolicy polityka = w->sizePolicy();
        polityka.setRetainSizeWhenHidden(true);
        w->setSizePolicy(polityka);
    }
    auto* formatBiezacy = new QHBoxLayout();
    formatBiezacy->addWidget(sLabelFormat);
    formatBiezacy->addWidget(sGauge1, 1);
    uklad->addLayout(formatBiezacy);
    uklad->addWidget(sGauge2);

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
        // Answers nothing when there is no save dialog, when it is cancelled, or when no file is
        // selected.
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
    // The worker captures this dialog, so it is told to stop and waited for before the members it
    // posts to are destroyed.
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
    const QList<const FormatEksportu*> formaty = zaznaczone();
    const QString filtr = FiltrEksportu(formaty);
    if (filtr.isEmpty())
        return;
    // What a format refuses (a picture larger than an image can hold) is refused before a name is
    // asked for; the dialog stays open, so the user can leave that format out.
    const ZadanieEksportu z = zadanie();
    for (const FormatEksportu* f : formaty)
        if (const WynikFormatu odmowa = f->sprawdz ? f->sprawdz(z) : WynikFormatu{}; !odmowa.ok()) {
            if (pokazBledy)
                pokazBledy({Komunikat(odmowa)});
            return;
        }

    // The save dialog is Save As's too: its filter and default extension are put back afterwards.
    QFileDialog* d = dane_.dialogZapisu;
    QStringList filtry;
    QString wybranyFiltr, rozszerzenie;
    if (d) {
        filtry = d->nameFilters();
        wybranyFiltr = d->selectedNameFilter();
        rozszerzenie = d->defaultSuffix();
        // The dialog's own filters, selected filter and extension are saved above so that the
        // restore below can put them back for Save As.
        d->setNameFilters(FiltryQt(filtr));
        // A name typed without extension comes back as .xxx, which every format replaces.
        d->setDefaultSuffix(QStringLiteral("xxx"));
        if (!dane_.sciezkaEksportu.isEmpty()) {
            const QFileInfo poprzedni(dane_.sciezkaEksportu);
            // The last export's folder and name are offered again.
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
        // Cancelling the name closes the dialog as accepted with nothing written, and the result
        // of the previous export is left as it was.
        accept();
        return;
    }
    dane_.sciezkaEksportu = nazwa;
    Uruchom(nazwa);
}

void TOEksport::Uruchom(const QString& nazwa)
{
    QList<const FormatEksportu*> formaty;
    for (const auto& [pole, format] : pola_)
        formaty << (pole->isChecked() ? format : nullptr);
    const ZadanieEksportu z = zadanie();
    const int klatki = z.scena.dokument ? z.scena.dokument->liczbaKlatek() : 0;

    zapisane_.clear();
    bledy_.clear();
    koniec_ = KoniecEksportu::Brak;
    sLabelFormat->clear();
    sLabelFormat->setVisible(true);
    ostrzezenia_.clear();
    sGauge1->setRange(0, 1);
    sGauge1->setValue(0);
    sGauge2->setValue(0);
    sGauge1->setVisible(true);
    sGauge2->setVisible(true);

    // A fresh flag and result set for each run, shared with the worker by value, so they outlive
    // the dialog's copies while the worker runs.
    przerwij_ = std::make_shared<std::atomic<bool>>(false);
    wyniki_ = std::make_shared<WynikiEksportu>();
    auto przerwij = przerwij_;
    auto wyniki = wyniki_;
    watek_ = QThread::create([this, formaty, z, klatki, nazwa, przerwij, wyniki] {
        // The loop stops at the first format that ends cancelled; the formats written before it
        // stay in zapisane.
        for (int i = 0; i < formaty.size() && !wyniki->anulowano; ++i) {
            if (const FormatEksportu* f = formaty[i]) {
                const QString plik = ZmienRozszerzenie(nazwa, QLatin1Char('.') + f->rozszerzenie());
                // Animations count their frames; every other format is one step.
                const bool animacja = f->grupa == GrupaFormatu::Animacja;
                const int ile = animacja ? klatki : 1;
                // UI work is only posted to the dialog's thread, queued; the worker never touches
                // widgets itself.
                QMetaObject::invokeMethod(
                    this, [this, ile, nazwa = QString::fromLatin1(f->nazwa)] { Rozpocznij(nazwa, ile); },
                    Qt::QueuedConnection);
                auto postep = [this, przerwij](int zrobione, int wszystkie) {
                    QMetaObject::invokeMethod(this, [this, zrobione, wszystkie] { Postep(zrobione, wszystkie); },
                                              Qt::QueuedConnection);
                    // Answering false asks the format to stop, once Anuluj or the destructor has
                    // set the flag.
                    return !przerwij->load();
                };
                // The target is replaced only by a complete, checked file; a failed or cancelled one
                // leaves nothing and an older file of that name as it was.
                const WynikFormatu w = przerwij->load() ? WynikFormatu::Anulowany()
                                                        : ZapiszFormat(*f, z, plik, postep, przerwij.get());
                if (w.ok()) {
                    if (!animacja)
                        postep(1, 1);
                    wyniki->zapisane << plik;
                    if (!w.tekst.isEmpty())
                        wyniki->ostrzezenia << w;
                } else if (w.kod == KodFormatu::Anulowano) {
                    wyniki->anulowano = true;
                } else {
                    wyniki->bledy << w;
                }
            }
            QMetaObject::invokeMethod(this, [this, i] { sGauge2->setValue(i + 1); }, Qt::QueuedConnection);
        }
    });
    // Queued, so Koniec runs in the dialog's thread after every update the worker posted before
    // it.
    connect(watek_, &QThread::finished, this, &TOEksport::Koniec, Qt::QueuedConnection);
    watek_->start();
}

void TOEksport::Postep(int zrobione, int wszystkie)
{
    // Updates that arrive after Koniec has deleted the worker are ignored.
    if (!watek_)
        return;
    // An animation with no frames gives the range 0 to 1 rather than 0 to 0, which a progress bar
    // shows as a busy indicator. The range is set only when it changes.
    if (sGauge1->maximum() != std::max(wszystkie, 1))
        sGauge1->setRange(0, std::max(wszystkie, 1));
    sGauge1->setValue(zrobione);
}

void TOEksport::Rozpocznij(const QString& format, int wszystkie)
{
    if (!watek_)
        return;
    sLabelFormat->setText(Tekst("eksport_trwa") + format);
    Postep(0, wszystkie);
}

void TOEksport::Koniec()
{
    if (!watek_)
        return;
    // finished is emitted from the thread itself, so it is waited for to end before it is deleted.
    watek_->wait();
    delete watek_;
    watek_ = nullptr;
    zapisane_ = wyniki_->zapisane;
    bledy_.clear();
    for (const WynikFormatu& w : wyniki_->bledy)
        bledy_ << Komunikat(w);
    ostrzezenia_.clear();
    for (const WynikFormatu& w : wyniki_->ostrzezenia)
        ostrzezenia_ << Komunikat(w);
    // A stop asked for by Anuluj or by closing counts as interrupted, even when the worker had
    // already written every format.
    const bool anulowano = wyniki_->anulowano || zamknijPoZakonczeniu_;
    koniec_ = anulowano ? KoniecEksportu::Przerwany : KoniecEksportu::Wykonany;
    emit eksportZakonczony();
    // The signal goes out before the dialog closes, so a listener still sees the results. A
    // stopped export closes without showing its errors.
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
        // The dialog stays open until Koniec sees the worker end and closes it as Anulowano.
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
        // The close is refused while the worker runs; reject has asked it to stop, and Koniec
        // closes the dialog afterwards.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
