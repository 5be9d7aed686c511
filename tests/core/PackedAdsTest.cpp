#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/store/AdFields.h"
#include "core/store/AdRecord.h"
#include "core/store/KeyValue.h"
#include "core/store/PackedAd.h"
#include "core/store/PackedAds.h"

namespace kgl {
namespace {

constexpr const RecordField& kRemarks = FieldNamed(kAdFields, "comment");

// Every field the same: numbers and letters byte for byte, texts up to their NUL.
void ExpectSameFields(const ADV& out, const ADV& in) {
    for (const RecordField& field : kAdFields) {
        if (field.kind == FieldKind::Text)
            ASSERT_EQ(TextOf(out, field), TextOf(in, field)) << field.key << " of " << in.id;
        else
            ASSERT_EQ(std::memcmp(FieldBytes(out, field), FieldBytes(in, field), field.width), 0)
                << field.key << " of " << in.id;
    }
}

// Every text field full to its last byte, without a NUL, and every number without a zero byte.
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

// Records of every shape, over several blocks, come back field for field and in order, both
// handed out one after another and found by their places.
TEST(PackedAdsTest, EveryRecordComesBackFieldForFieldInOrder) {
    const std::vector<ADV> ads = MixedAds(3000);  // about 2 MB of full records alone
    PackedAds packed;
    std::vector<PackedAds::Place> places;
    for (const ADV& ad : ads)
        places.push_back(packed.Append(ad));
    ASSERT_EQ(packed.size(), 3000);

    PackedAds::Cursor cursor(packed);
    ADV out;
    for (const ADV& ad : ads) {
        std::memset(&out, 0x5a, sizeof out);  // what the previous record left must not show
        ASSERT_TRUE(cursor.Next(out));
        ExpectSameFields(out, ad);
    }
    EXPECT_FALSE(cursor.Next(out));
    EXPECT_EQ(cursor.position(), 3000);
    EXPECT_FALSE(PackedAds::Cursor(PackedAds{}).Next(out));

    // Found by place, also in a copy, which then takes more of its own.
    PackedAds copy = packed;
    const PackedAds::Place added = copy.Append(ads[1]);
    packed = PackedAds();
    for (std::size_t i = ads.size(); i-- > 0;) {
        UnpackAd(copy.At(places[i]), out);
        ExpectSameFields(out, ads[i]);
        ASSERT_EQ(PackedAdId(copy.At(places[i])), ads[i].id);
        ASSERT_EQ(PackedAdText(copy.At(places[i]), kRemarks), TextOf(ads[i], kRemarks));
    }
    UnpackAd(copy.At(added), out);
    ExpectSameFields(out, ads[1]);
}

// A packed ad is written to advs.kgl line for line as its record would be.
TEST(PackedAdsTest, WrittenAsItsRecordIsWritten) {
    for (const ADV& ad : MixedAds(6)) {
        std::uint8_t packed[kMostPackedAdBytes];
        PackAd(ad, packed);
        std::string fromRecord;
        std::string fromPacked;
        WriteAd(ad, fromRecord);
        WriteAd(PackedAdFields(packed), fromPacked);
        ASSERT_EQ(fromPacked, fromRecord) << ad.id;
        std::string atOnce(kMostAdBytes, '\0');
        atOnce.resize(static_cast<std::size_t>(WriteAdAt(PackedAdFields(packed), atOnce.data()) -
                                               atOnce.data()));
        ASSERT_EQ(atOnce, fromRecord) << ad.id;
    }
}

// What is not a field (bytes after a text's NUL, the alignment padding) comes back as zeros.
TEST(PackedAdsTest, WhatIsNoFieldComesBackAsZeros) {
    ADV in = FullAd(7);
    in.city_to[3] = '\0';
    std::uint8_t packed[kMostPackedAdBytes];
    ASSERT_LE(PackAd(FullAd(7), packed), kMostPackedAdBytes);
    const std::size_t bytes = PackAd(in, packed);
    EXPECT_EQ(PackedAdSize(packed), bytes);
    ADV out;
    std::memset(&out, 0x5a, sizeof out);
    EXPECT_EQ(UnpackAd(packed, out), bytes);
    ExpectSameFields(out, in);
    EXPECT_EQ(std::string_view(out.city_to, sizeof out.city_to),
              std::string("xxx") + std::string(sizeof out.city_to - 3, '\0'));
    ADV zeros{};
    const std::size_t paddingAt = offsetof(ADV, type) + sizeof(ADV::type);
    EXPECT_EQ(out.type[sizeof out.type - 1], 'x');
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&out) + paddingAt,
                          reinterpret_cast<const char*>(&zeros) + paddingAt,
                          offsetof(ADV, length) - paddingAt),
              0);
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
