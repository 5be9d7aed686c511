#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/store/KeyValue.h"
#include "core/store/PackedAds.h"

namespace kgl {
namespace {

// Every text field full to its last byte and every number without a zero byte: nothing to skip.
ADV FullAd(int32_t id) {
    ADV ad;
    std::memset(&ad, 'x', sizeof ad);
    ad.id = id;
    ad.read = -1;
    ad.length = ad.capacity = ad.tons = ad.num_of_z = ad.num_of_r = ad.card_id = -1;
    return ad;
}

// As the exchange sends them: short texts and small numbers, whose bytes hold short zero runs.
ADV TypicalAd(int32_t id) {
    ADV ad{};
    ad.id = id;
    ad.pl = 'L';
    ad.tons = 24;
    ad.length = 0x01000001;  // zero bytes between others
    CopyField(ad.date_to, "20270101000000");
    CopyField(ad.city_from,
              "\xa3\xf3"
              "d\xbc " +
                  std::to_string(id));
    CopyField(ad.comment, std::string(static_cast<std::size_t>(id % 1400), 'c'));
    CopyField(ad.author_mobile, "+48 600 000 000");
    return ad;
}

std::vector<ADV> MixedAds(int count) {
    std::vector<ADV> ads;
    for (int id = 0; id < count; ++id) {
        switch (id % 3) {
            case 0:
                ads.push_back(ADV{});
                ads.back().id = id;
                break;
            case 1:
                ads.push_back(FullAd(id));
                break;
            default:
                ads.push_back(TypicalAd(id));
                break;
        }
    }
    return ads;
}

// Records of every shape, over several blocks, come back byte for byte and in order.
TEST(PackedAdsTest, EveryRecordComesBackByteForByteInOrder) {
    const std::vector<ADV> ads = MixedAds(3000);  // about 2 MB of full records alone
    PackedAds packed;
    for (const ADV& ad : ads)
        packed.Append(ad);
    ASSERT_EQ(packed.size(), 3000);

    PackedAds::Cursor cursor(packed);
    ADV out;
    for (const ADV& ad : ads) {
        std::memset(&out, 0x5a, sizeof out);  // what the previous record left must not show
        ASSERT_TRUE(cursor.Next(out));
        ASSERT_EQ(std::memcmp(&out, &ad, sizeof ad), 0) << "record " << ad.id;
    }
    EXPECT_FALSE(cursor.Next(out));
    EXPECT_EQ(cursor.position(), 3000);
    EXPECT_FALSE(PackedAds::Cursor(PackedAds{}).Next(out));
}

// The point of packing: a download's ads take a fraction of the store's record size.
TEST(PackedAdsTest, TypicalAdsTakeAFractionOfTheirRecords) {
    PackedAds packed;
    constexpr int kCount = 10000;
    for (int id = 0; id < kCount; ++id)
        packed.Append(TypicalAd(id % 500));  // comments up to 500 bytes
    EXPECT_LT(packed.bytes(), kCount * sizeof(ADV) / 4);
}

}  // namespace
}  // namespace kgl
