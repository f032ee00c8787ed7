// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/persiapan.h"

#include <QImageReader>
#include <QResource>
#include <QRgb>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <png.h>
#include <system_error>
#include <vector>

#include "resources/sumber_daya.h"

namespace kavrisu {

namespace {

// A decoded picture, kept as plain memory: the thread makes no QImage, whose
// making asks the screens the application object may be setting up.
struct Piksel {
    int lebar = 0;
    int tinggi = 0;
    bool alfa = false;
    std::vector<QRgb> data;
};

struct Persiapan {
    std::mutex kunci;
    std::future<void> kerja;             // its destructor waits for the thread at exit
    std::shared_future<void> gambarSiap; // the pictures are decoded
    std::map<QString, Piksel> gambar;    // written by the thread before gambarSiap
};

Persiapan& Keadaan() {
    static Persiapan p;
    return p;
}

// A picture's bytes as the program holds them.
struct BerkasPng {
    QString nama;
    const uchar* data;
    qsizetype ukuran;
};

// Decodes PNG bytes with libpng into the pixels a pixmap keeps on the screen:
// 32-bit words with alpha on top, premultiplied where the picture has
// transparency. False on any error.
bool DekodePng(const BerkasPng& berkas, Piksel& hasil) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, berkas.data,
                                         static_cast<std::size_t>(berkas.ukuran)) == 0)
        return false;
    hasil.alfa = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    hasil.lebar = static_cast<int>(png.width);
    hasil.tinggi = static_cast<int>(png.height);
    png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    hasil.data.resize(std::size_t{png.width} * png.height);
    if (png_image_finish_read(&png, nullptr, hasil.data.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return false;
    }
    if (hasil.alfa)
        for (QRgb& p : hasil.data) p = qPremultiply(p);
    return true;
}

} // namespace

QImage BacaPng(const QString& jalur) {
    // With the format named and detection off, the reader takes its own PNG
    // decoder at once instead of loading every image plug-in to ask it.
    QImageReader pembaca(jalur, QByteArrayLiteral("png"));
    pembaca.setAutoDetectImageFormat(false);
    return pembaca.read();
}

void MulaiPersiapan(const std::vector<QString>& nama) {
    MuatSumberDaya();
    std::vector<BerkasPng> berkas;
    for (const QString& n : nama) {
        const QResource r(QStringLiteral(":/pictures/") + n);
        if (r.isValid() && r.compressionAlgorithm() == QResource::NoCompression)
            berkas.push_back({n, r.data(), r.size()});
    }

    Persiapan& p = Keadaan();
    const std::lock_guard<std::mutex> jaga(p.kunci);
    if (p.kerja.valid()) return;
    auto janjiGambar = std::make_shared<std::promise<void>>();
    try {
        p.kerja = std::async(std::launch::async, [&p, janjiGambar, berkas = std::move(berkas)] {
            std::map<QString, Piksel> hasil;
            for (const BerkasPng& b : berkas)
                if (Piksel g; DekodePng(b, g)) hasil.emplace(b.nama, std::move(g));
            p.gambar = std::move(hasil);
            janjiGambar->set_value();
            // The pictures' bytes are not read again (the others among them
            // are read back from the file when wanted).
            if (!berkas.empty()) {
                const auto [pertama, terakhir] = std::minmax_element(
                    berkas.begin(), berkas.end(),
                    [](const BerkasPng& a, const BerkasPng& b) { return a.data < b.data; });
                LepasHalaman(pertama->data, terakhir->data + terakhir->ukuran - pertama->data);
            }
        });
        p.gambarSiap = janjiGambar->get_future().share();
    } catch (const std::system_error&) {
        // No thread: the window loads its pictures and fonts itself.
    }
}

QImage AmbilGambarSiap(const QString& nama) {
    Persiapan& p = Keadaan();
    const std::lock_guard<std::mutex> jaga(p.kunci);
    if (!p.gambarSiap.valid()) return {};
    p.gambarSiap.wait();
    const auto i = p.gambar.find(nama);
    if (i == p.gambar.end()) return {};
    // The image takes the decoded memory over, without a copy.
    auto* data = new std::vector<QRgb>(std::move(i->second.data));
    const Piksel& g = i->second;
    QImage gambar(
        reinterpret_cast<uchar*>(data->data()), g.lebar, g.tinggi,
        static_cast<qsizetype>(g.lebar) * 4,
        g.alfa ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32,
        [](void* d) { delete static_cast<std::vector<QRgb>*>(d); }, data);
    p.gambar.erase(i);
    return gambar;
}

} // namespace kavrisu
