/*
 * Decodes a PNG held in memory through the Windows Imaging Component and reduces it to dark and
 * light pixels. Decode chains a memory stream, the PNG decoder, its first frame and a converter,
 * then judges each converted pixel with IsDark. DecodePng runs all of this inside WithCom, and a
 * failed call ends it with its HRESULT in whyNot.
 */
#include "image/png_decoder.h"

#include <wincodec.h>

#include <vector>

#include "image/win32/com.h"

namespace image {

namespace {

bool Fail(std::string& whyNot, HRESULT result) { return FailWith(whyNot, "not a readable PNG", result); }

bool Decode(std::string_view file, Picture& picture, std::string& whyNot) {
    Held<IWICImagingFactory> factory;
    HRESULT r = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
    if (FAILED(r)) return Fail(whyNot, r);
    Held<IWICStream> stream;
    if (FAILED(r = factory->CreateStream(&stream))) return Fail(whyNot, r);
    // The stream takes its length as a DWORD, so a longer file would be cut short by the cast
    // below.
    if (file.size() > MAXDWORD) {
        whyNot = "a PNG of more than 4 GiB is not read";
        return false;
    }
    // The stream reads these bytes in place rather than copying them, so they must outlive it; it
    // is released before Decode returns.
    auto* bytes = reinterpret_cast<BYTE*>(const_cast<char*>(file.data()));
    if (FAILED(r = stream->InitializeFromMemory(bytes, static_cast<DWORD>(file.size())))) return Fail(whyNot, r);
    // The PNG decoder itself, so that no other format is taken for one.
    Held<IWICBitmapDecoder> decoder;
    if (FAILED(r = factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, &decoder))) return Fail(whyNot, r);
    if (FAILED(r = decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand))) return Fail(whyNot, r);
    Held<IWICBitmapFrameDecode> frame;
    if (FAILED(r = decoder->GetFrame(0, &frame))) return Fail(whyNot, r);
    UINT width = 0, height = 0;
    if (FAILED(r = frame->GetSize(&width, &height))) return Fail(whyNot, r);
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    const long long pixels = static_cast<long long>(width) * height;
    if (pixels > kMaxPixels) {
        whyNot = TooManyPixels(width, height);
        return false;
    }
    // Every pixel format converts to 8-bit BGRA; some, such as one-bit grey,
    // convert to nothing narrower.
    Held<IWICFormatConverter> converter;
    if (FAILED(r = factory->CreateFormatConverter(&converter))) return Fail(whyNot, r);
    r = converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                              WICBitmapPaletteTypeCustom);
    if (FAILED(r)) return Fail(whyNot, r);
    std::vector<BYTE> bgra(static_cast<std::size_t>(pixels) * 4);
    // The pixel limit keeps the buffer at 16 MiB or less, so its size fits a UINT.
    r = converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bgra.size()), bgra.data());
    if (FAILED(r)) return Fail(whyNot, r);

    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.dark.resize(static_cast<std::size_t>(pixels));
    for (std::size_t i = 0; i < picture.dark.size(); ++i) {
        const BYTE* p = &bgra[4 * i];
        // The bytes lie blue, green, red, alpha, while IsDark takes red first.
        picture.dark[i] = IsDark(p[2], p[1], p[0], p[3]);
    }
    return true;
}

}  // namespace

bool DecodePng(std::string_view file, Picture& picture, std::string& whyNot) {
    // Decode's interfaces are released as it returns, before WithCom may uninitialize COM.
    return WithCom([&] { return Decode(file, picture, whyNot); });
}

}  // namespace image
