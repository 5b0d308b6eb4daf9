/*
 * Turns requests and answers into byte messages and back, and puts messages into length-prefixed
 * frames and takes them out again. A request passes through EncodeHelpLayoutRequest, HelpLayoutKey
 * and HelpLayoutFrame on its way out, and through TakeHelpLayoutFrame and DecodeHelpLayoutRequest
 * on its way in. The stream carries no field names, so each decoder must read the same types in
 * the same order as its encoder writes them. Decoders return nothing unless the message starts
 * with the magic and is used up exactly.
 */
#include "help/HelpLayoutProtocol.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace tavrix {
namespace {

// Writers and readers must set the same version, since QDataStream's format for a type may differ
// between versions.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

void StartWriting(QDataStream& Stream) {
  Stream.setVersion(kStreamVersion);
  Stream << kHelpLayoutMagic;
}

// Whole, read to its end and nothing after it.
bool ReadWhole(QDataStream& Stream) { return Stream.status() == QDataStream::Ok && Stream.atEnd(); }

// Carries the string's bytes as they are, with their length, so neither an embedded zero nor an
// unusual encoding changes them.
QByteArray BytesOf(const std::string& Text) { return QByteArray(Text.data(), qsizetype(Text.size())); }

void Write(QDataStream& Stream, const HelpPageToPrepare& Page) {
  Stream << BytesOf(Page.Path) << Page.Url << quint32(Page.Lcid) << Page.FontPx << Page.MaxFontPx << Page.WidthPx;
}

void Write(QDataStream& Stream, const HelpPageRecord& Record) {
  Stream << quint32(Record.Objects.size());
  for (const auto& [object, bytes] : Record.Objects) {
    // The flag keeps an object recorded as absent apart from one that is present but empty; the
    // bytes follow only where it is true.
    Stream << BytesOf(object.first) << quint64(object.second) << bool(bytes);
    if (bytes) Stream << *bytes;
  }
  Stream << quint32(Record.Paths.size());
  for (const auto& [url, path] : Record.Paths) Stream << url << BytesOf(path);
}

bool Read(QDataStream& Stream, HelpPageToPrepare& Page) {
  QByteArray path;
  quint32 lcid = 0;
  Stream >> path >> Page.Url >> lcid >> Page.FontPx >> Page.MaxFontPx >> Page.WidthPx;
  Page.Path = path.toStdString();
  Page.Lcid = lcid;
  return Stream.status() == QDataStream::Ok;
}

// Each entry takes at least MinBytes: no count can ask for more than Message holds.
bool Counted(QDataStream& Stream, quint32& Count, const QByteArray& Message, int MinBytes) {
  // With entries of at least 13 bytes, a message of 130 bytes may claim at most 10 of them; a
  // larger count is refused before the loop runs.
  Stream >> Count;
  return Stream.status() == QDataStream::Ok && Count <= quint32(Message.size() / MinBytes);
}

bool Read(QDataStream& Stream, HelpPageRecord& Record, const QByteArray& Message) {
  quint32 objects = 0, paths = 0;
  // 13 is the least an object takes: 4 bytes for the path's length, 8 for the number, 1 for the
  // flag.
  if (!Counted(Stream, objects, Message, 13)) return false;
  // Stops at the first failed read. The half-read entry is stored all the same, but the final
  // status check makes the caller drop the whole request.
  for (quint32 k = 0; k < objects && Stream.status() == QDataStream::Ok; ++k) {
    QByteArray path, bytes;
    quint64 most = 0;
    bool present = false;
    Stream >> path >> most >> present;
    if (present) Stream >> bytes;
    Record.Objects[{path.toStdString(), most}] = present ? std::optional(bytes) : std::nullopt;
  }
  // 8 is two lengths of 4 bytes, for an empty URL and an empty path.
  if (!Counted(Stream, paths, Message, 8)) return false;
  for (quint32 k = 0; k < paths && Stream.status() == QDataStream::Ok; ++k) {
    QString url;
    QByteArray path;
    Stream >> url >> path;
    Record.Paths[url] = path.toStdString();
  }
  return Stream.status() == QDataStream::Ok;
}

}  // namespace

// A field added here needs its counterpart at the same place in DecodeHelpLayoutRequest and, as
// the format changes, a new magic, so that a peer with the old layout refuses the message instead
// of misreading it.
QByteArray EncodeHelpLayoutRequest(const HelpLayoutRequest& Request) {
  QByteArray out;
  QDataStream stream(&out, QIODevice::WriteOnly);
  StartWriting(stream);
  stream << Request.Font << Request.SmallestFont << Request.Style << Request.StyleSheet << Request.Dpi << Request.Browser << Request.View
         << Request.DocumentMargin
         << qint32(Request.WrapMode) << Request.StepWork << Request.Html << quint32(Request.Widths.size());
  for (const int width : Request.Widths) stream << qint32(width);
  stream << quint32(Request.Pictures.size());
  for (const auto& [url, size] : Request.Pictures) stream << url << size;
  Write(stream, Request.Page);
  Write(stream, Request.Read);
  return out;
}

std::optional<HelpLayoutRequest> DecodeHelpLayoutRequest(const QByteArray& Message) {
  QDataStream stream(Message);
  stream.setVersion(kStreamVersion);
  quint32 magic = 0, widths = 0, pictures = 0;
  qint32 wrap = 0;
  HelpLayoutRequest request;
  stream >> magic >> request.Font >> request.SmallestFont >> request.Style >> request.StyleSheet >> request.Dpi >> request.Browser >> request.View >>
      request.DocumentMargin >> wrap >> request.StepWork >> request.Html >> widths;
  // Checked before any count is used, so that a foreign or truncated message sizes nothing.
  if (magic != kHelpLayoutMagic || stream.status() != QDataStream::Ok) return std::nullopt;
  request.WrapMode = wrap;
  // Each width takes 4 bytes: no count can ask for more than the message holds.
  if (widths > quint32(Message.size() / 4)) return std::nullopt;
  request.Widths.resize(widths);
  for (int& width : request.Widths) {
    qint32 read = 0;
    stream >> read;
    width = read;
  }
  stream >> pictures;
  if (stream.status() != QDataStream::Ok) return std::nullopt;
  // Each picture takes at least 12 bytes: no count can ask for more than the message holds.
  if (pictures > quint32(Message.size() / 12)) return std::nullopt;
  request.Pictures.resize(pictures);
  for (auto& [url, size] : request.Pictures) stream >> url >> size;
  // The loop over the pictures does not look at the stream's status; a failure there sticks and is
  // caught here. Bytes left over after the record refuse the message too.
  if (!Read(stream, request.Page) || !Read(stream, request.Read, Message) || !ReadWhole(stream)) return std::nullopt;
  return request;
}

QByteArray EncodeHelpLayoutAnswer(const HelpLayoutAnswer& Answer) {
  QByteArray out;
  QDataStream stream(&out, QIODevice::WriteOnly);
  StartWriting(stream);
  stream << Answer.Key << Answer.Written << Answer.HeightPx << Answer.ShowSeconds << Answer.ZoomSeconds << Answer.CopySeconds
         << Answer.PrepareSeconds << Answer.DrawSeconds << Answer.PeakMB << Answer.ReferenceSeconds;
  return out;
}

std::optional<HelpLayoutAnswer> DecodeHelpLayoutAnswer(const QByteArray& Message) {
  QDataStream stream(Message);
  stream.setVersion(kStreamVersion);
  quint32 magic = 0;
  HelpLayoutAnswer answer;
  stream >> magic >> answer.Key >> answer.Written >> answer.HeightPx >> answer.ShowSeconds >> answer.ZoomSeconds >> answer.CopySeconds >>
      answer.PrepareSeconds >> answer.DrawSeconds >> answer.PeakMB >> answer.ReferenceSeconds;
  // Both keys must have the full length of a SHA-256 digest. Whether they are the expected ones,
  // and whether the numbers are in range, is left to the caller.
  if (magic != kHelpLayoutMagic || !ReadWhole(stream) || answer.Key.size() != kHelpLayoutKeyBytes ||
      answer.Written.size() != kHelpLayoutKeyBytes)
    return std::nullopt;
  return answer;
}

// An empty path is what marks a request without a page to prepare. Otherwise the page is prepared
// from the request's own record of what was read.
HelpPreparedPage HelpLayoutPage(const HelpLayoutRequest& Request) {
  if (!Request.Page.Path.empty()) return PrepareHelpPage(Request.Page, ReplayedOrigin(Request.Read));
  HelpPreparedPage written;
  written.Page.Html = Request.Html;
  return written;
}

// Hashes the encoded message, so a change in any encoded field, be it a font, a width or the
// page's text, gives another key.
QByteArray HelpLayoutKey(const QByteArray& Message) { return QCryptographicHash::hash(Message, QCryptographicHash::Sha256); }

// An answer of 140 bytes becomes a frame of 144 that starts with 00 00 00 8c.
QByteArray HelpLayoutFrame(const QByteArray& Message) {
  const auto length = std::uint32_t(Message.size());
  QByteArray frame;
  frame.reserve(Message.size() + 4);
  for (int shift = 24; shift >= 0; shift -= 8) frame.append(char((length >> shift) & 0xff));
  frame.append(Message);
  return frame;
}

// Called again as more bytes arrive: until a frame is whole, Buffer stays as it is. Broken is only
// ever set, never cleared, so the caller starts it as false; the bad length stays at the front of
// Buffer, and every later call would meet it again.
std::optional<QByteArray> TakeHelpLayoutFrame(QByteArray& Buffer, std::uint32_t MaxLength, bool& Broken) {
  if (Buffer.size() < 4) return std::nullopt;
  std::uint32_t length = 0;
  // The cast to an unsigned byte matters where char is signed: 0x8c would otherwise widen to
  // 0xffffff8c and spoil the length.
  for (int k = 0; k < 4; ++k) length = (length << 8) | std::uint8_t(Buffer[k]);
  // Tested before the wait for the rest, or an absurd length would have the caller gather bytes
  // for a frame that never completes.
  if (length > MaxLength) {
    Broken = true;
    return std::nullopt;
  }
  if (Buffer.size() - 4 < qsizetype(length)) return std::nullopt;
  // The message is copied out before the frame is removed; bytes of a following frame move to the
  // front for the next call.
  QByteArray message = Buffer.mid(4, qsizetype(length));
  Buffer.remove(0, 4 + qsizetype(length));
  return message;
}

}  // namespace tavrix
