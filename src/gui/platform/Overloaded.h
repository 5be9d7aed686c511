#pragma once

namespace kgl {

// One callable made of several lambdas, each taking the arguments it is written for.
template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};

}  // namespace kgl
