#include "help/HelpLayoutProtocol.h"

#include <QDataStream>
#include <QIODevice>

namespace tavrix {
namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

void StartWriting(QDataStream& Stream) {
  Stream.setVersion(kStreamVersion);
  Stream << kHelpLayoutMagic;
}

// Whole, read to its end and nothing after it.
bool ReadWhole(QDataStream& Stream) { return Stream.status() == QDataStream::Ok && Stream.atEnd(); }

}  // namespace

QByteArray EncodeHelpLayoutRequest(const HelpLayoutRequest& Request) {
  QByteArray out;
  QDataStream stream(&out, QIODevice::WriteOnly);
  StartWriting(stream);
  stream << Request.Font << Request.SmallestFont << Request.Style << Request.Dpi << Request.Browser << Request.DocumentMargin
         << qint32(Request.WrapMode) << Request.CpuSeconds << Request.Html << quint32(Request.Widths.size());
  for (const int width : Request.Widths) stream << qint32(width);
  stream << quint32(Request.Pictures.size());
  for (const auto& [url, size] : Request.Pictures) stream << url << size;
  return out;
}

std::optional<HelpLayoutRequest> DecodeHelpLayoutRequest(const QByteArray& Message) {
  QDataStream stream(Message);
  stream.setVersion(kStreamVersion);
  quint32 magic = 0, widths = 0, pictures = 0;
  qint32 wrap = 0;
  HelpLayoutRequest request;
  stream >> magic >> request.Font >> request.SmallestFont >> request.Style >> request.Dpi >> request.Browser >>
      request.DocumentMargin >> wrap >> request.CpuSeconds >> request.Html >> widths;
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
  if (!ReadWhole(stream)) return std::nullopt;
  return request;
}

QByteArray EncodeHelpLayoutAnswer(const HelpLayoutAnswer& Answer) {
  QByteArray out;
  QDataStream stream(&out, QIODevice::WriteOnly);
  StartWriting(stream);
  stream << Answer.HeightPx << Answer.ShowSeconds << Answer.ZoomSeconds << Answer.CopySeconds << Answer.PeakMB;
  return out;
}

std::optional<HelpLayoutAnswer> DecodeHelpLayoutAnswer(const QByteArray& Message) {
  QDataStream stream(Message);
  stream.setVersion(kStreamVersion);
  quint32 magic = 0;
  HelpLayoutAnswer answer;
  stream >> magic >> answer.HeightPx >> answer.ShowSeconds >> answer.ZoomSeconds >> answer.CopySeconds >> answer.PeakMB;
  if (magic != kHelpLayoutMagic || !ReadWhole(stream)) return std::nullopt;
  return answer;
}

QByteArray HelpLayoutFrame(const QByteArray& Message) {
  const auto length = std::uint32_t(Message.size());
  QByteArray frame;
  frame.reserve(Message.size() + 4);
  for (int shift = 24; shift >= 0; shift -= 8) frame.append(char((length >> shift) & 0xff));
  frame.append(Message);
  return frame;
}

std::optional<QByteArray> TakeHelpLayoutFrame(QByteArray& Buffer, bool& Broken) {
  if (Buffer.size() < 4) return std::nullopt;
  std::uint32_t length = 0;
  for (int k = 0; k < 4; ++k) length = (length << 8) | std::uint8_t(Buffer[k]);
  if (length > kMaxHelpLayoutFrame) {
    Broken = true;
    return std::nullopt;
  }
  if (Buffer.size() - 4 < qsizetype(length)) return std::nullopt;
  QByteArray message = Buffer.mid(4, qsizetype(length));
  Buffer.remove(0, 4 + qsizetype(length));
  return message;
}

}  // namespace tavrix
