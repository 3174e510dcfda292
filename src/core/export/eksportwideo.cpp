// SPDX-License-Identifier: GPL-3.0-or-later
// AVI and MP4 through FFmpeg's muxers, writing into the caller's QIODevice.
#include "export/eksport.h"

#include <QIODevice>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Turns an FFmpeg error code into text; the zeroed buffer keeps the text terminated even if
// nothing is written into it.
QString TekstBledu(int kod)
{
    char bufor[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(kod, bufor, sizeof bufor);
    return QString::fromUtf8(bufor);
}

// The device behind FFmpeg's I/O. The first failed write keeps the device's reason, which is what the
// caller reports (FFmpeg itself only knows EIO).
struct Wyjscie {
    QIODevice* plik = nullptr;
    QString blad;
    // FFmpeg's view of the device position, which SEEK_CUR and the header patch both rely on.
    qint64 pozycja = 0;
    // AVI: the stream header's scale and rate are put back to T and 1000 (the muxer reduces the
    // fraction; the timing is the same either way).
    std::uint32_t skalaAvi = 0;
    // True unless ZapiszAvi arms the patch, so the MP4 path never rewrites its bytes.
    bool poprawionoNaglowek = true;
};

// Looks in the written block for the "vids" stream type with "strh" 8 bytes before it, past the
// chunk id and size. Scale then lies 20 bytes after the type and rate 24 after it; i + 28 <= ile
// keeps both inside the block, and i >= 8 keeps the check inside the buffer.
void PoprawNaglowekAvi(Wyjscie& w, std::uint8_t* dane, int ile)
{
    static const char WZOR[] = "vids";
    for (int i = 0; i + 28 <= ile; ++i) {
        if (std::memcmp(dane + i, WZOR, 4) != 0 || i < 8 || std::memcmp(dane + i - 8, "strh", 4) != 0)
            continue;
        // Stored little-endian, as AVI stores its numbers.
        auto zapisz32 = [](std::uint8_t* p, std::uint32_t v) {
            for (int b = 0; b < 4; ++b)
                p[b] = std::uint8_t(v >> (8 * b));
        };
        zapisz32(dane + i + 20, w.skalaAvi);
        zapisz32(dane + i + 24, 1000);
        // Patched once; later writes are no longer searched.
        w.poprawionoNaglowek = true;
        return;
    }
}

int Pisz(void* opaque, std::uint8_t* dane, int ile)
{
    auto* w = static_cast<Wyjscie*>(opaque);
    if (!w->blad.isEmpty())
        return AVERROR(EIO);
    // Only blocks starting in the first 64 KiB of output, where the header lies, are searched.
    if (!w->poprawionoNaglowek && w->pozycja < 65536)
        PoprawNaglowekAvi(*w, dane, ile);
    if (w->plik->write(reinterpret_cast<const char*>(dane), ile) != ile) {
        w->blad = w->plik->errorString();
        if (w->blad.isEmpty())
            w->blad = QStringLiteral("write failed");
        return AVERROR(EIO);
    }
    // Advanced only by bytes the device actually took.
    w->pozycja += ile;
    return ile;
}

// Reads back from the device for FFmpeg; a write-only device refuses, and 0 bytes means end of
// file.
int Czytaj(void* opaque, std::uint8_t* dane, int ile)
{
    auto* w = static_cast<Wyjscie*>(opaque);
    if (!w->plik->isReadable())
        return AVERROR(EIO);
    const qint64 n = w->plik->read(reinterpret_cast<char*>(dane), ile);
    if (n < 0)
        return AVERROR(EIO);
    if (n == 0)
        return AVERROR_EOF;
    w->pozycja += n;
    return int(n);
}

std::int64_t Przewin(void* opaque, std::int64_t przesuniecie, int skad)
{
    auto* w = static_cast<Wyjscie*>(opaque);
    // The force flag is stripped, since every seek goes to the device anyway; AVSEEK_SIZE asks for
    // the size instead of moving.
    skad &= ~AVSEEK_FORCE;
    if (skad == AVSEEK_SIZE)
        return w->plik->size();
    std::int64_t cel = przesuniecie;
    // Relative seeks are resolved against the tracked position, not the device's own.
    if (skad == SEEK_CUR)
        cel += w->pozycja;
    else if (skad == SEEK_END)
        cel += w->plik->size();
    else if (skad != SEEK_SET)
        return AVERROR(EINVAL);
    // A failed seek keeps the first reason already stored, if there is one.
    if (cel < 0 || !w->plik->seek(cel)) {
        if (w->blad.isEmpty())
            w->blad = w->plik->errorString();
        return AVERROR(EIO);
    }
    w->pozycja = cel;
    return cel;
}

// An output format context over the device, freed with everything it owns.
class Muxer {
public:
    Muxer(QIODevice& plik) { wyjscie_.plik = &plik; }
    ~Muxer()
    {
        if (kontekst)
            avformat_free_context(kontekst);
        if (io_) {
            // The buffer is taken from the context rather than the one allocated, since FFmpeg may
            // have replaced it; it is freed before the context itself.
            av_freep(&io_->buffer);
            avio_context_free(&io_);
        }
    }
    Muxer(const Muxer&) = delete;
    Muxer& operator=(const Muxer&) = delete;

    // Empty on success, else the reason.
    QString Otworz(const char* format)
    {
        if (!wyjscie_.plik->isWritable())
            return QStringLiteral("the file is not open for writing");
        // Starts from the device's current position so that relative seeks and the 64 KiB header
        // window line up with it.
        wyjscie_.pozycja = wyjscie_.plik->pos();
        if (avformat_alloc_output_context2(&kontekst, nullptr, format, nullptr) < 0 || !kontekst)
            return QStringLiteral("no %1 muxer").arg(QLatin1String(format));
        constexpr int ROZMIAR = 1 << 16;
        auto* bufor = static_cast<unsigned char*>(av_malloc(ROZMIAR));
        if (!bufor)
            return QStringLiteral("out of memory");
        // 1 marks the context as writable; Czytaj, Pisz and Przewin route all I/O through
        // wyjscie_.
        io_ = avio_alloc_context(bufor, ROZMIAR, 1, &wyjscie_, Czytaj, Pisz, Przewin);
        if (!io_) {
            av_free(bufor);
            return QStringLiteral("out of memory");
        }
        kontekst->pb = io_;
        // With custom I/O the format context neither opens nor closes a file of its own.
        kontekst->flags |= AVFMT_FLAG_CUSTOM_IO;
        return {};
    }

    // The reason for a failed FFmpeg call: the device's own when a write failed.
    QString Blad(int kod) const { return wyjscie_.blad.isEmpty() ? TekstBledu(kod) : wyjscie_.blad; }
    // Pushes the buffered bytes to the device; the device's reason when anything failed on the way.
    QString Zakoncz()
    {
        // Order matters: flush FFmpeg's buffer first, then report FFmpeg's own I/O error, and only
        // then flush the device.
        if (io_)
            avio_flush(io_);
        if (wyjscie_.blad.isEmpty() && io_ && io_->error < 0)
            return TekstBledu(io_->error);
        if (wyjscie_.blad.isEmpty())
            wyjscie_.blad = OproznijUrzadzenie(*wyjscie_.plik);
        return wyjscie_.blad;
    }

    Wyjscie& wyjscie() { return wyjscie_; }
    AVFormatContext* kontekst = nullptr;

private:
    Wyjscie wyjscie_;
    AVIOContext* io_ = nullptr;
};

struct ZwolnijPakiet {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ZwolnijRamke {
    void operator()(AVFrame* r) const { av_frame_free(&r); }
};
struct ZwolnijKoder {
    void operator()(AVCodecContext* k) const { avcodec_free_context(&k); }
};
struct ZwolnijSkaler {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// Also lowers FFmpeg's log level, once, on the first call from either writer.
bool DobreKlatki(const ZrodloKlatek& klatki)
{
    // The encoder's progress lines would only clutter the terminal of the editor and the tool.
    static const bool cicho = [] {
        av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)cicho;
    return klatki.liczba >= 1 && klatki.rozmiar.width() >= 1 && klatki.rozmiar.height() >= 1 && klatki.obraz &&
           klatki.czas;
}

// Frame k as RGB32 of the source size, or a null picture.
QImage Klatka(const ZrodloKlatek& klatki, int k)
{
    QImage obraz = klatki.obraz(k);
    if (obraz.size() != klatki.rozmiar)
        return {};
    // ARGB32 is kept as it is, since its bytes lie in the same order as RGB32, the layout both
    // writers read.
    if (obraz.format() != QImage::Format_RGB32 && obraz.format() != QImage::Format_ARGB32)
        obraz.convertTo(QImage::Format_RGB32);
    return obraz;
}

}  // namespace

WynikEksportu ZapiszAvi(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep)
{
    if (!DobreKlatki(klatki))
        return WynikEksportu::Blad(QStringLiteral("no frames to write"));
    // One T for the whole file, from every frame's time.
    const int T = KrokAvi(CzasyZrodla(klatki));

    Muxer m(plik);
    if (QString b = m.Otworz("avi"); !b.isEmpty())
        return WynikEksportu::Blad(b);
    AVStream* strumien = avformat_new_stream(m.kontekst, nullptr);
    if (!strumien)
        return WynikEksportu::Blad(QStringLiteral("out of memory"));
    const int w = klatki.rozmiar.width(), h = klatki.rozmiar.height();
    AVCodecParameters* par = strumien->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = AV_CODEC_ID_RAWVIDEO;
    par->codec_tag = 0;  // BI_RGB: the "DIB " stream of uncompressed bitmaps
    par->format = AV_PIX_FMT_BGR24;
    par->bits_per_coded_sample = 24;
    par->width = w;
    par->height = h;
    // One sample lasts T ms: T = 20 gives 50 samples a second.
    const AVRational podstawa{T, 1000};
    strumien->time_base = podstawa;
    strumien->avg_frame_rate = {1000, T};

    // Rows bottom-up, each padded to four bytes, as a Windows bitmap lies in memory.
    AVDictionary* opcje = nullptr;
    av_dict_set(&opcje, "flipped_raw_rgb", "1", 0);
    // Armed before the header is written, since the header holds the strh chunk to patch.
    m.wyjscie().skalaAvi = std::uint32_t(T);
    m.wyjscie().poprawionoNaglowek = false;
    int kod = avformat_write_header(m.kontekst, &opcje);
    av_dict_free(&opcje);
    if (kod < 0)
        return WynikEksportu::Blad(m.Blad(kod));

    // Each row is padded to four bytes: w = 5 gives 15 bytes, padded to 16.
    const qsizetype krok = (qsizetype(w) * 3 + 3) & ~qsizetype(3);
    const qsizetype rozmiar = krok * h;
    // The packet size is an int, so very large pictures are refused before any frame is built.
    if (rozmiar > INT_MAX / 2)
        return WynikEksportu::Blad(QStringLiteral("the picture is too large"));
    std::unique_ptr<AVPacket, ZwolnijPakiet> pakiet(av_packet_alloc());
    if (!pakiet)
        return WynikEksportu::Blad(QStringLiteral("out of memory"));
    std::int64_t probka = 0;
    for (int k = 0; k < klatki.liczba; ++k) {
        const QImage obraz = Klatka(klatki, k);
        if (obraz.isNull())
            return WynikEksportu::Blad(QStringLiteral("frame %1 could not be rendered").arg(k + 1));
        // The buffer is zeroed, so the row padding is 0.
        AVBufferRef* bufor = av_buffer_allocz(size_t(rozmiar));
        if (!bufor)
            return WynikEksportu::Blad(QStringLiteral("out of memory"));
        for (int y = 0; y < h; ++y) {
            const uchar* z = obraz.constScanLine(y);
            // Source row 0 goes to the last row of the buffer, as rows are stored bottom-up.
            std::uint8_t* d = bufor->data + qsizetype(h - 1 - y) * krok;
            for (int x = 0; x < w; ++x, z += 4, d += 3) {
                // On a little-endian machine an RGB32 pixel lies in memory as B, G, R, X, so
                // copying its first three bytes gives BGR24.
                d[0] = z[0];
                d[1] = z[1];
                d[2] = z[2];
            }
        }
        // Times of 40 and 60 ms with T = 20 give 2 and 3 samples.
        const int razy = PowtorzeniaKlatki(klatki.czas(k), T);
        for (int n = 0; n < razy; ++n) {
            // Each packet takes its own reference to the same picture, so repeats cost no copy;
            // the loop's own reference is dropped after the last one.
            pakiet->buf = av_buffer_ref(bufor);
            if (!pakiet->buf) {
                av_buffer_unref(&bufor);
                return WynikEksportu::Blad(QStringLiteral("out of memory"));
            }
            pakiet->data = bufor->data;
            pakiet->size = int(rozmiar);
            pakiet->stream_index = 0;
            pakiet->flags = AV_PKT_FLAG_KEY;
            // Samples are counted in podstawa; the header may have changed the stream's time base,
            // so they are rescaled.
            pakiet->pts = pakiet->dts = av_rescale_q(probka, podstawa, strumien->time_base);
            pakiet->duration = av_rescale_q(1, podstawa, strumien->time_base);
            kod = av_write_frame(m.kontekst, pakiet.get());
            av_packet_unref(pakiet.get());
            // Pisz may record a device failure while the call still succeeds, so the stored reason
            // is checked too.
            if (kod < 0 || !m.wyjscie().blad.isEmpty()) {
                av_buffer_unref(&bufor);
                return WynikEksportu::Blad(m.Blad(kod));
            }
            ++probka;
            // A long frame over a short T is written many times: it may be cancelled on the way.
            if (n % 64 == 63 && postep && !postep(k, klatki.liczba)) {
                av_buffer_unref(&bufor);
                return WynikEksportu::Anulowany();
            }
        }
        av_buffer_unref(&bufor);
        if (postep && !postep(k + 1, klatki.liczba))
            return WynikEksportu::Anulowany();
    }
    // The trailer writes the index and seeks back to fill in the headers, which is why the device
    // must be seekable.
    kod = av_write_trailer(m.kontekst);
    // Called even when the trailer failed, so the device's own reason is preferred.
    const QString koniec = m.Zakoncz();
    if (kod < 0 || !koniec.isEmpty())
        return WynikEksportu::Blad(koniec.isEmpty() ? m.Blad(kod) : koniec);
    return {};
}

WynikEksportu ZapiszMp4(QIODevice& plik, const ZrodloKlatek& klatki, const PostepEksportu& postep)
{
    if (!DobreKlatki(klatki))
        return WynikEksportu::Blad(QStringLiteral("no frames to write"));
    // Looked up by name, so only libx264 is ever used, never another H.264 encoder.
    const AVCodec* koder = avcodec_find_encoder_by_name("libx264");
    if (!koder)
        return WynikEksportu::Blad(QStringLiteral("the H.264 encoder libx264 is not available"));

    const int skala = SkalaMp4(klatki.pikselC64);
    const int w = klatki.rozmiar.width(), h = klatki.rozmiar.height();
    // A 320 x 200 picture with pikselC64 = 1 is scaled by 2 to 640 x 400.
    const std::int64_t ws = std::int64_t(w) * skala, hs = std::int64_t(h) * skala;
    // x264 takes at most 16384 a side in practice; even sizes for the halved chroma planes.
    if (ws > 16384 || hs > 16384)
        return WynikEksportu::Blad(QStringLiteral("the picture is too large for H.264"));
    // An odd side gets one spare line: 641 becomes 642. This can only happen with a scale of 1 and
    // an odd picture side.
    const int wv = int(ws + (ws & 1)), hv = int(hs + (hs & 1));

    Muxer m(plik);
    if (QString b = m.Otworz("mp4"); !b.isEmpty())
        return WynikEksportu::Blad(b);
    AVStream* strumien = avformat_new_stream(m.kontekst, nullptr);
    std::unique_ptr<AVCodecContext, ZwolnijKoder> k(avcodec_alloc_context3(koder));
    if (!strumien || !k)
        return WynikEksportu::Blad(QStringLiteral("out of memory"));

    // Every time is at least 1 and there is at least one frame, so the sum is positive for the
    // division below.
    std::int64_t suma = 0;
    for (int i = 0; i < klatki.liczba; ++i)
        suma += CzasKlatki(klatki.czas(i));
    const AVRational ms{1, 1000};
    k->width = wv;
    k->height = hv;
    k->pix_fmt = AV_PIX_FMT_YUV420P;
    k->time_base = ms;
    // The mean rate, a hint for rate control only: each frame carries its own time.
    k->framerate = av_d2q(double(klatki.liczba) * 1000.0 / double(suma), 1000);
    k->max_b_frames = 0;  // presentation order = decoding order: exact times without an edit list
    // Limited-range BT.709, matching the scaler's conversion set up below.
    k->color_range = AVCOL_RANGE_MPEG;
    k->colorspace = AVCOL_SPC_BT709;
    k->color_primaries = AVCOL_PRI_BT709;
    k->color_trc = AVCOL_TRC_BT709;
    // The MP4 muxer wants the codec's headers as extradata rather than in the stream.
    if (m.kontekst->oformat->flags & AVFMT_GLOBALHEADER)
        k->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* opcjeKodera = nullptr;
    av_dict_set(&opcjeKodera, "preset", "medium", 0);
    av_dict_set(&opcjeKodera, "tune", "animation", 0);
    av_dict_set(&opcjeKodera, "crf", "18", 0);
    int kod = avcodec_open2(k.get(), koder, &opcjeKodera);
    av_dict_free(&opcjeKodera);
    if (kod < 0)
        return WynikEksportu::Blad(TekstBledu(kod));
    kod = avcodec_parameters_from_context(strumien->codecpar, k.get());
    if (kod < 0)
        return WynikEksportu::Blad(TekstBledu(kod));
    // The header may change the time base, so odbierz rescales each packet from milliseconds.
    strumien->time_base = ms;
    kod = avformat_write_header(m.kontekst, nullptr);
    if (kod < 0)
        return WynikEksportu::Blad(m.Blad(kod));

    // Scales from the source size to ws x hs, not the padded size; SWS_POINT copies the nearest
    // pixel, so C64 pixels stay sharp blocks.
    std::unique_ptr<SwsContext, ZwolnijSkaler> skaler(
        sws_getContext(w, h, AV_PIX_FMT_RGB32, int(ws), int(hs), AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr));
    std::unique_ptr<AVFrame, ZwolnijRamke> ramka(av_frame_alloc());
    std::unique_ptr<AVPacket, ZwolnijPakiet> pakiet(av_packet_alloc());
    if (!skaler || !ramka || !pakiet)
        return WynikEksportu::Blad(QStringLiteral("out of memory"));
    const int* wspolczynniki = sws_getCoefficients(SWS_CS_ITU709);
    // Converts full-range input (1) to limited-range output (0); brightness 0 and contrast and
    // saturation of 1 << 16 leave the picture unchanged.
    sws_setColorspaceDetails(skaler.get(), wspolczynniki, 1, wspolczynniki, 0, 0, 1 << 16, 1 << 16);

    // Times of the frames by presentation time, for the packets' durations (the last one's above all).
    std::map<std::int64_t, int> czasy;
    // Drains every packet the encoder has ready; EAGAIN and EOF are the normal ends and return 0.
    auto odbierz = [&]() -> int {
        for (;;) {
            int r = avcodec_receive_packet(k.get(), pakiet.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return 0;
            if (r < 0)
                return r;
            // Packets come out in presentation order (no B-frames), so the pts finds the frame's
            // time, which becomes the packet's duration.
            if (auto it = czasy.find(pakiet->pts); it != czasy.end()) {
                pakiet->duration = it->second;
                czasy.erase(it);
            }
            av_packet_rescale_ts(pakiet.get(), ms, strumien->time_base);
            pakiet->stream_index = strumien->index;
            r = av_interleaved_write_frame(m.kontekst, pakiet.get());
            if (r < 0)
                return r;
            if (!m.wyjscie().blad.isEmpty())
                return AVERROR(EIO);
        }
    };

    std::int64_t pts = 0;
    for (int i = 0; i < klatki.liczba; ++i) {
        const QImage obraz = Klatka(klatki, i);
        if (obraz.isNull())
            return WynikEksportu::Blad(QStringLiteral("frame %1 could not be rendered").arg(i + 1));
        ramka->format = AV_PIX_FMT_YUV420P;
        ramka->width = wv;
        ramka->height = hv;
        // A new buffer for every frame, since av_frame_unref below releases it and resets the
        // fields set above.
        if ((kod = av_frame_get_buffer(ramka.get(), 0)) < 0)
            return WynikEksportu::Blad(TekstBledu(kod));
        // Y 16 and U and V 128 are black in limited range; only the spare line is left of this
        // after scaling.
        if (wv != ws || hv != hs) {
            // The one spare column or row is black.
            std::memset(ramka->data[0], 16, size_t(ramka->linesize[0]) * hv);
            std::memset(ramka->data[1], 128, size_t(ramka->linesize[1]) * (hv / 2));
            std::memset(ramka->data[2], 128, size_t(ramka->linesize[2]) * (hv / 2));
        }
        const uint8_t* zrodlo[1] = {obraz.constBits()};
        const int krokZrodla[1] = {int(obraz.bytesPerLine())};
        // Only the ws x hs area is written, so a spare column or row keeps the black.
        sws_scale(skaler.get(), zrodlo, krokZrodla, 0, h, ramka->data, ramka->linesize);
        const int czas = CzasKlatki(klatki.czas(i));
        ramka->pts = pts;
        // Presentation times are in ms: times of 40 and 60 give pts 0 and 40, and the next frame
        // starts at 100.
        czasy[pts] = czas;
        pts += czas;
        kod = avcodec_send_frame(k.get(), ramka.get());
        av_frame_unref(ramka.get());
        if (kod < 0)
            return WynikEksportu::Blad(TekstBledu(kod));
        // Draining after each frame keeps packets from piling up inside the encoder.
        if ((kod = odbierz()) < 0)
            return WynikEksportu::Blad(m.Blad(kod));
        if (postep && !postep(i + 1, klatki.liczba))
            return WynikEksportu::Anulowany();
    }
    // A null frame flushes the encoder, and the last packets are drained.
    if ((kod = avcodec_send_frame(k.get(), nullptr)) < 0 || (kod = odbierz()) < 0)
        return WynikEksportu::Blad(m.Blad(kod));
    kod = av_write_trailer(m.kontekst);
    const QString koniec = m.Zakoncz();
    if (kod < 0 || !koniec.isEmpty())
        return WynikEksportu::Blad(koniec.isEmpty() ? m.Blad(kod) : koniec);
    return {};
}
