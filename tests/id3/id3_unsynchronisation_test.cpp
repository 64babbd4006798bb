/*
 * Checks unsynchronisation and its removal byte for byte, first on whole buffers, then with the
 * two objects that are fed in chunks, and last on a stream that converts or loads its own bytes.
 * The chunked objects remember whether the last byte was FF, so one object has to serve all chunks
 * of a run in order.
 */
#include "id3/id3_unsynchronisation.h"

#include <gtest/gtest.h>

#include "id3/id3_stream.h"
#include "id3_test_tags.h"

namespace tagvale::id3 {
namespace {

using testing::Bytes;

TEST(ID3UnsynchronisationTest, RemovalDropsTheZeroAfterFF) {
  // FF 00 E0 becomes FF E0. FF 00 00 becomes FF 00, as just one zero is dropped after an FF, and
  // FF 1F has none to drop.
  Bytes stored{0xFF, 0x00, 0xE0, 0xFF, 0x00, 0x00, 0x41, 0xFF, 0x1F};
  EXPECT_EQ(Resynchronised(stored.data(), stored.size()),
            (Bytes{0xFF, 0xE0, 0xFF, 0x00, 0x41, 0xFF, 0x1F}));
}

TEST(ID3UnsynchronisationTest, ApplicationAfterFFInsertsZeroBeforeZeroAndHighBytes) {
  // After an FF, the bytes 00, E0 and 20 get a zero before them and 1F does not. The final FF has
  // no successor here and stays as it is.
  Bytes data{0xFF, 0x00, 0xFF, 0xE0, 0xFF, 0x20, 0xFF, 0x1F, 0xFF};
  EXPECT_EQ(Unsynchronised(data.data(), data.size()),
            (Bytes{0xFF, 0x00, 0x00, 0xFF, 0x00, 0xE0, 0xFF, 0x00, 0x20, 0xFF, 0x1F, 0xFF}));
}

TEST(ID3UnsynchronisationTest, StateCarriesAcrossChunks) {
  Bytes first{0x41, 0xFF};
  Bytes second{0xE0, 0x42};
  Bytes out;
  ID3Unsynchroniser unsynchroniser;
  unsynchroniser.Feed(first.data(), first.size(), out);
  // The zero before E0 can come only from the remembered FF that ended the first chunk.
  unsynchroniser.Feed(second.data(), second.size(), out);
  EXPECT_EQ(out, (Bytes{0x41, 0xFF, 0x00, 0xE0, 0x42}));
  out.clear();
  ID3Resynchroniser resynchroniser;
  Bytes a{0xFF};
  Bytes b{0x00, 0x00};
  resynchroniser.Feed(a.data(), a.size(), out);
  // The first zero belongs to the FF of the chunk before and is dropped; the second is data and
  // stays.
  resynchroniser.Feed(b.data(), b.size(), out);
  EXPECT_EQ(out, (Bytes{0xFF, 0x00}));
}

TEST(ID3UnsynchronisationTest, RoundTripOverManyChunks) {
  Bytes data(3 * kUnsynchroniseChunkSize + 17);
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = i % 3 == 0 ? 0xFF : static_cast<std::uint8_t>(i);
  // An FF at the last byte of the first chunk, followed by E0.
  data[kUnsynchroniseChunkSize - 1] = 0xFF;
  data[kUnsynchroniseChunkSize] = 0xE0;
  ID3Stream stream;
  stream.Write(data.data(), data.size());
  stream.Unsynchronise(0, stream.Size());
  // The stream's conversion in place must give the same bytes as converting the whole buffer, also
  // where an FF and its E0 lie on both sides of a chunk border.
  EXPECT_EQ(stream.Bytes(), Unsynchronised(data.data(), data.size()));
  EXPECT_EQ(Resynchronised(stream.Bytes().data(), stream.Bytes().size()), data);
}

// A tag's stored bytes become the stream its frames are read from: as they
// are, or with unsynchronisation removed when the whole tag is unsynchronised.
TEST(ID3UnsynchronisationTest, LoadingStoredBytesRemovesUnsynchronisationWhenAsked) {
  const Bytes stored{0x41, 0xFF, 0x00, 0xE0, 0xFF, 0x00, 0x00, 0xFF};
  ID3Stream stream;
  stream.Write(stored.data(), 3);  // emptied by the load
  stream.LoadFromBytes(stored, true);
  EXPECT_EQ(stream.Bytes(), (Bytes{0x41, 0xFF, 0xE0, 0xFF, 0x00, 0xFF}));
  EXPECT_EQ(stream.Position(), 0);
  stream.LoadFromBytes(stored, false);
  EXPECT_EQ(stream.Bytes(), stored);
  // Loading nothing still empties the stream of the bytes loaded before.
  stream.LoadFromBytes({}, true);
  EXPECT_EQ(stream.Size(), 0);
}

}  // namespace
}  // namespace tagvale::id3
