/*
 * Encodes a picture as a one-bit PNG through the Windows Imaging Component. Encode packs the rows,
 * writes them as a single frame into a growing memory stream, and copies the finished stream into
 * the caller's string. The frame is set up before its pixels are written, and both commits must
 * come before the stream is read back.
 */
#include "image/png_writer.h"

#include <wincodec.h>

#include "image/one_bit_rows.h"
#include "image/win32/com.h"

namespace image {

namespace {

bool Fail(std::string& whyNot, HRESULT result) { return FailWith(whyNot, "the PNG could not be written", result); }

bool Encode(const Picture& picture, std::string& png, std::string& whyNot) {
    const UINT width = static_cast<UINT>(picture.width), height = static_cast<UINT>(picture.height);
    // Rounds up to whole bytes: a width of 9 gives 2.
    const UINT stride = (width + 7) / 8;
    std::string rows = OneBitRows(picture, stride);
    Held<IWICImagingFactory> factory;
    HRESULT r = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
    if (FAILED(r)) return Fail(whyNot, r);
    Held<IStream> stream;
    // TRUE hands the memory block to the stream, which frees it on its last release.
    if (FAILED(r = CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return Fail(whyNot, r);
    Held<IWICBitmapEncoder> encoder;
    if (FAILED(r = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder))) return Fail(whyNot, r);
    if (FAILED(r = encoder->Initialize(stream.get(), WICBitmapEncoderNoCache))) return Fail(whyNot, r);
    Held<IWICBitmapFrameEncode> frame;
    Held<IPropertyBag2> properties;
    if (FAILED(r = encoder->CreateNewFrame(&frame, &properties))) return Fail(whyNot, r);
    if (FAILED(r = frame->Initialize(properties.get()))) return Fail(whyNot, r);
    if (FAILED(r = frame->SetSize(width, height))) return Fail(whyNot, r);
    // In this format a 1 bit is white, as OneBitRows packs light pixels. SetPixelFormat overwrites
    // the variable with the format the encoder will really use.
    WICPixelFormatGUID format = GUID_WICPixelFormatBlackWhite;
    if (FAILED(r = frame->SetPixelFormat(&format))) return Fail(whyNot, r);
    // The encoder may offer another format instead; only this one is written.
    if (format != GUID_WICPixelFormatBlackWhite) return Fail(whyNot, WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT);
    if (FAILED(r = frame->WritePixels(height, stride, static_cast<UINT>(rows.size()), reinterpret_cast<BYTE*>(rows.data())))) return Fail(whyNot, r);
    // The frame has to be committed before the encoder, whose own commit completes the file.
    if (FAILED(r = frame->Commit())) return Fail(whyNot, r);
    if (FAILED(r = encoder->Commit())) return Fail(whyNot, r);

    STATSTG status;
    // The size comes from the stream itself; STATFLAG_NONAME spares a name string that would have
    // to be freed.
    if (FAILED(r = stream->Stat(&status, STATFLAG_NONAME))) return Fail(whyNot, r);
    png.assign(static_cast<std::size_t>(status.cbSize.QuadPart), '\0');
    const LARGE_INTEGER start = {};
    // Encoding leaves the position past the written data, so reading has to start over from the
    // beginning.
    if (FAILED(r = stream->Seek(start, STREAM_SEEK_SET, nullptr))) return Fail(whyNot, r);
    ULONG read = 0;
    if (FAILED(r = stream->Read(png.data(), static_cast<ULONG>(png.size()), &read))) return Fail(whyNot, r);
    // Keeps only the bytes the stream really delivered.
    png.resize(read);
    return true;
}

}  // namespace

bool FormatOneBitPng(const Picture& picture, std::string& png, std::string& whyNot) {
    return WithCom([&] { return Encode(picture, png, whyNot); });
}

}  // namespace image
