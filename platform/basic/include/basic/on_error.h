// Basic's error rules for one statement or expression, so that a caller states its rule in one
// word: "on error resume next" (resumeNext), "ignore all errors but error n" (ignoreAllBut) and
// "value or empty on error" (valueOr, valueOrEmpty, valueOrNothing). Only Basic run-time errors
// (dos::BasicError) are handled; anything else goes on to the caller.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "dos/error.h"

namespace basic {

// Runs the statement; a Basic error it raises is dropped and the caller goes on with its next
// statement. True when the statement completed.
template <typename Statement>
bool resumeNext(Statement&& statement) {
    try {
        std::invoke(std::forward<Statement>(statement));
        return true;
    } catch (const dos::BasicError&) {
        return false;
    }
}

// The same, and the number of the error raised goes to onError(int).
template <typename Statement, typename OnError>
bool resumeNext(Statement&& statement, OnError&& onError) {
    try {
        std::invoke(std::forward<Statement>(statement));
        return true;
    } catch (const dos::BasicError& e) {
        std::invoke(std::forward<OnError>(onError), e.number());
        return false;
    }
}

// Runs the statement; error `number` goes on to the caller, any other Basic error is dropped.
// True when the statement completed.
template <typename Statement>
bool ignoreAllBut(int number, Statement&& statement) {
    try {
        std::invoke(std::forward<Statement>(statement));
        return true;
    } catch (const dos::BasicError& e) {
        if (e.number() == number) throw;
        return false;
    }
}

// The expression's value, or the fallback when it raises a Basic error. The result has the
// expression's type (std::optional<T> expressions take std::nullopt as their fallback).
template <typename Fallback, typename Expression>
auto valueOr(Fallback&& fallback, Expression&& expression) -> std::decay_t<std::invoke_result_t<Expression>> {
    using Result = std::decay_t<std::invoke_result_t<Expression>>;
    try {
        return std::invoke(std::forward<Expression>(expression));
    } catch (const dos::BasicError&) {
        return Result(std::forward<Fallback>(fallback));
    }
}

// The expression's text, or "" when it raises a Basic error.
template <typename Expression>
std::string valueOrEmpty(Expression&& expression) {
    return valueOr(std::string(), [&]() -> std::string { return std::invoke(std::forward<Expression>(expression)); });
}

// The expression's value, or nothing when it raises a Basic error.
template <typename Expression>
auto valueOrNothing(Expression&& expression) -> std::optional<std::decay_t<std::invoke_result_t<Expression>>> {
    using Result = std::optional<std::decay_t<std::invoke_result_t<Expression>>>;
    try {
        return Result(std::invoke(std::forward<Expression>(expression)));
    } catch (const dos::BasicError&) {
        return std::nullopt;
    }
}

}  // namespace basic
