#pragma once

// The ways a bill is paid, sent as "pay_type" and compared by value.
namespace PaymentType {

inline constexpr const char* kAlipay = "Alipay";
inline constexpr const char* kUnionPay = "UnionPay";
inline constexpr const char* kPersonalAccount = "pay-PERSONALACCOUNT";
// The gateway spells it so.
inline constexpr const char* kCompanyAccount = "pay-COMPAYACCOUNT";

}  // namespace PaymentType
