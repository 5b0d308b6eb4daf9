/*
 * Checks that drawing calls made while recording is on are stored in RecBuffer instead of reaching
 * GL, and that ReplayRecording sends them on to GL afterwards. RecBuffer is shared by the tests
 * and the recorder, and the expected entry numbers count from 1, so a test needs an empty buffer
 * at its start. Stored vertices and normals are relative to the matrix in force at StartRecording,
 * so a replay matches direct drawing when that same matrix is current.
 */
#include "engine3d/CommandRecorder.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine3d/TraceFixture.h"

namespace tavrix {
namespace CommandRecorderTestFile {

class CommandRecorderTest : public TraceFixture {
 protected:
  // Entries count from 1, so N is used as the index unshifted; at() throws on an entry that was
  // not stored instead of reading past the end.
  static const GLRecEntry& Entry(int N) { return RecBuffer.Entries.at(N); }

  // A small part under its own transforms: a coloured quad and a lit line.
  static void DrawPart() {
    // The push and pop leave the caller's matrix as it was, so the part can be drawn twice from
    // the same frame.
    Gl().PushMatrix();
    Gl().Translatef(0.5f, -1, 2);
    Gl().Rotatef(40, 1, 1, 0);
    RecColor(0x2040C0);
    RecBegin(GL_QUADS);
    RecNormal(0, 0, 1);
    for (const Vec3D& p : {Vec3D{0, 0, 0}, Vec3D{1, 0, 0}, Vec3D{1, 1, 0}, Vec3D{0, 1, 0}}) RecVertexV(p);
    RecEnd();
    // The turn between the two primitives gives the line another frame than the quad, so one
    // matrix for the whole part would not do.
    Gl().Rotatef(-90, 0, 0, 1);
    DrawLitLine3D({0, 0, 0}, {0, 0, 3});
    Gl().PopMatrix();
  }
};

TEST_F(CommandRecorderTest, RecordingDivertsTheSevenPrimitivesFromGl) {
  StartRecording();
  RecFillMode(1);
  RecColor(0x336699);
  RecBegin(GL_QUAD_STRIP);
  RecNormal(0, 0, 1);
  RecVertex(1, 2, 3);
  RecVertexV({4, 5, 6});
  RecEnd();
  StopRecording();
  EXPECT_TRUE(gl.Log().empty());
  // A begin has no kind of its own: the primitive mode itself is stored as the kind, here
  // GL_QUAD_STRIP.
  const std::uint8_t kinds[] = {RecKindFillMode, RecKindColor, GL_QUAD_STRIP, RecKindNormal,
                                RecKindVertex,   RecKindVertex, RecKindEnd};
  ASSERT_EQ(RecBuffer.Count, 7);
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(Entry(n).Kind, kinds[n - 1]) << n;
  EXPECT_EQ(Entry(1).X, 1.0);
  EXPECT_EQ(Entry(2).X, 0x336699);
  EXPECT_EQ(Entry(2).Y, 1.0);
  EXPECT_EQ(Entry(6).X, 4.0);
  RecVertex(7, 8, 9);  // recording off again: straight to GL
  EXPECT_EQ(gl.Count(GlOp::Vertex), 1);
  EXPECT_EQ(RecBuffer.Count, 7);
}

TEST_F(CommandRecorderTest, VerticesAndNormalsAreKeptInTheFrameOfStartRecording) {
  // This translation precedes StartRecording and so drops out: entry 2 stays at the origin instead
  // of (1, 2, 3).
  gl.Translatef(1, 2, 3);
  StartRecording();
  RecBegin(GL_POINTS);
  RecVertex(0, 0, 0);
  RecEnd();
  gl.Translatef(5, 0, 0);
  RecBegin(GL_POINTS);
  RecVertex(0, 0, 0);
  RecNormal(0, 0, 1);
  RecEnd();
  gl.Rotatef(90, 1, 0, 0);
  RecBegin(GL_POINTS);
  RecNormal(0, 0, 1);
  RecEnd();
  StopRecording();
  ExpectNear({Entry(2).X, Entry(2).Y, Entry(2).Z}, {0, 0, 0}, 0.0);
  ExpectNear({Entry(5).X, Entry(5).Y, Entry(5).Z}, {5, 0, 0}, 0.0);
  ExpectNear({Entry(6).X, Entry(6).Y, Entry(6).Z}, {0, 0, 1}, 0.0);  // a translation leaves normals alone
  // A quarter turn about x takes (0, 0, 1) to (0, -1, 0); the tolerance allows for rounding in the
  // rotation.
  ExpectNear({Entry(9).X, Entry(9).Y, Entry(9).Z}, {0, -1, 0}, 1e-7);
}

TEST_F(CommandRecorderTest, TheFrameIsReadAtEachBeginOnly) {
  StartRecording();
  RecVertex(1, 0, 0);  // before any begin: the frame of StartRecording
  RecBegin(GL_LINES);
  gl.Translatef(0, 10, 0);
  RecVertex(1, 0, 0);  // the translation comes after the begin
  RecEnd();
  StopRecording();
  ExpectNear({Entry(1).X, Entry(1).Y, Entry(1).Z}, {1, 0, 0}, 0.0);
  // The vertex stays at (1, 0, 0), not (1, 10, 0): a transform has to be set before RecBegin to
  // count for its vertices.
  ExpectNear({Entry(3).X, Entry(3).Y, Entry(3).Z}, {1, 0, 0}, 0.0);
}

TEST_F(CommandRecorderTest, ReplayUnderTheStartFrameDrawsWhatDirectDrawingDraws) {
  // With a start frame other than the identity, vertices stored in eye coordinates would be
  // transformed twice on replay and miss the direct ones.
  gl.Rotatef(25, 0, 1, 0);
  gl.Translatef(3, 0, -7);
  DrawPart();
  const std::vector<Vec3D> direct = gl.EyeVertices();
  std::vector<GlCall> directNormals = Calls(GlOp::Normal);
  // Four corners of the quad and two ends of the line.
  ASSERT_EQ(direct.size(), 6u);

  StartRecording();
  DrawPart();
  StopRecording();
  gl.ClearLog();
  ReplayRecording(RecBuffer, 1, RecBuffer.Count);
  const std::vector<Vec3D> replayed = gl.EyeVertices();
  const std::vector<GlCall> replayedNormals = Calls(GlOp::Normal);
  ASSERT_EQ(replayed.size(), direct.size());
  for (std::size_t k = 0; k < direct.size(); ++k) ExpectNear(replayed[k], direct[k], 1e-5);
  ASSERT_EQ(replayedNormals.size(), directNormals.size());
  for (std::size_t k = 0; k < directNormals.size(); ++k)
    ExpectNear(replayedNormals[k].Eye, directNormals[k].Eye, 1e-5);
  EXPECT_EQ(gl.Count(GlOp::Begin), 2);
  EXPECT_EQ(gl.Count(GlOp::End), 2);
  // The lowest byte of a colour is red, so 0x2040C0 arrives as C0, 40, 20.
  EXPECT_EQ(gl.CurrentColor(), (std::array<std::uint8_t, 4>{0xC0, 0x40, 0x20, 255}));
  EXPECT_EQ(gl.GetError(), GL_NO_ERROR);
}

TEST_F(CommandRecorderTest, ReplayClampsItsRangeToTheEntriesHeld) {
  StartRecording();
  RecBegin(GL_POINTS);
  RecVertex(1, 1, 1);
  RecEnd();
  StopRecording();
  struct Case {
    int First, Last;
    int Calls;
  };
  // With three entries held, 0..10 becomes 1..3, -3..1 becomes 1..1, and 4..100 becomes empty.
  const Case cases[] = {{0, 10, 3}, {5, 4, 0}, {2, 2, 1}, {-3, 1, 1}, {3, 3, 1}, {4, 100, 0}};
  for (const Case& c : cases) {
    gl.ClearLog();
    ReplayRecording(RecBuffer, c.First, c.Last);
    EXPECT_EQ(static_cast<int>(gl.Log().size()), c.Calls) << c.First << ".." << c.Last;
  }
  // A count beyond the entries, as a caller could write it, replays only what is there.
  TRecBuffer copy = RecBuffer;
  // Index 0 is not replayed, so four elements hold entries 1 to 3.
  copy.Entries.resize(4);
  copy.Count = 1000;
  gl.ClearLog();
  ReplayRecording(copy, 1, 1000);
  EXPECT_EQ(gl.Log().size(), 3u);
}

TEST_F(CommandRecorderTest, ColoursAndFillModesReplayAsRecorded) {
  StartRecording();
  GLAlpha = 0.5;
  RecColor(0x336699);
  RecColor(0x80FFFFFF);  // negative: black when drawn, and when replayed
  RecFillMode(0);
  StopRecording();
  // An alpha of 0.5 is 127.5 of 255 and rounds to 128.
  const std::vector<std::array<std::uint8_t, 4>> expected{{0x99, 0x66, 0x33, 128}, {0, 0, 0, 128}};
  ReplayRecording(RecBuffer, 1, 2);
  const std::vector<GlCall> colours = Calls(GlOp::Color);
  ASSERT_EQ(colours.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(colours[k].Args[c], expected[k][c]);
  // Recording is off, so this sets the other mode in GL directly, and the checks below show what
  // replaying entry 3 changes.
  RecFillMode(1);
  ReplayRecording(RecBuffer, 3, 3);
  EXPECT_EQ(gl.FrontPolygonMode(), GL_LINE);
  EXPECT_FALSE(gl.IsEnabled(GL_POLYGON_OFFSET_FILL));
}

TEST_F(CommandRecorderTest, StartAppendsAndClearStartsAgainAtEntryOne) {
  StartRecording();
  RecEnd();
  StopRecording();
  StartRecording();
  RecEnd();
  StopRecording();
  EXPECT_EQ(RecBuffer.Count, 2);
  ClearRecording();
  EXPECT_EQ(RecBuffer.Count, 0);
  StartRecording();
  RecVertex(3, 2, 1);
  StopRecording();
  EXPECT_EQ(RecBuffer.Count, 1);
  EXPECT_EQ(Entry(1).Kind, RecKindVertex);
}

TEST_F(CommandRecorderTest, AFullBufferDropsCallsAndSaysSo) {
  // Setting the count by hand leaves exactly one free entry without recording all the others.
  RecBuffer.Count = RecBufferCapacity - 1;
  StartRecording();
  RecVertex(1, 2, 3);
  EXPECT_EQ(RecBuffer.Count, RecBufferCapacity);
  EXPECT_EQ(Entry(RecBufferCapacity).X, 1.0);
  // Filling the last entry is not yet an overflow; the flag is raised by the first call that finds
  // no room.
  EXPECT_FALSE(RecBuffer.Overflowed);
  RecVertex(4, 5, 6);
  RecBegin(GL_LINES);
  RecColor(0xFF);
  EXPECT_EQ(RecBuffer.Count, RecBufferCapacity);
  EXPECT_TRUE(RecBuffer.Overflowed);
  EXPECT_EQ(RecBuffer.Entries.size(), static_cast<std::size_t>(RecBufferCapacity) + 1);
  StopRecording();
  // Calls dropped for lack of room are lost, not passed on to GL.
  EXPECT_TRUE(gl.Log().empty());
  ClearRecording();
  EXPECT_FALSE(RecBuffer.Overflowed);
}

}  // namespace CommandRecorderTestFile
}  // namespace tavrix
