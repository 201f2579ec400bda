#include "image/png_decoder.h"

#include <windows.h>
#include <wincodec.h>

#include <cstdio>
#include <vector>

namespace image {

namespace {

// Releases a COM interface when it goes out of scope.
template <class Interface>
class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p_) p_->Release();
    }
    Interface** operator&() { return &p_; }
    Interface* operator->() const { return p_; }
    Interface* get() const { return p_; }

private:
    Interface* p_ = nullptr;
};

bool Fail(std::string& whyNot, HRESULT result) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    whyNot = std::string("not a readable PNG (the Windows Imaging Component says ") + code + ")";
    return false;
}

bool Decode(std::string_view file, Picture& picture, std::string& whyNot) {
    Held<IWICImagingFactory> factory;
    HRESULT r = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
    if (FAILED(r)) return Fail(whyNot, r);
    Held<IWICStream> stream;
    if (FAILED(r = factory->CreateStream(&stream))) return Fail(whyNot, r);
    if (file.size() > MAXDWORD) {
        whyNot = "a PNG of more than 4 GiB is not read";
        return false;
    }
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
    r = converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(bgra.size()), bgra.data());
    if (FAILED(r)) return Fail(whyNot, r);

    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.dark.resize(static_cast<std::size_t>(pixels));
    for (std::size_t i = 0; i < picture.dark.size(); ++i) {
        const BYTE* p = &bgra[4 * i];
        picture.dark[i] = IsDark(p[2], p[1], p[0], p[3]);
    }
    return true;
}

}  // namespace

bool DecodePng(std::string_view file, Picture& picture, std::string& whyNot) {
    // A thread that has COM already keeps it; one that does not has it for the call.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    const bool decoded = Decode(file, picture, whyNot);
    if (SUCCEEDED(com)) CoUninitialize();
    return decoded;
}

}  // namespace image
