# The same function as fib.lsp, for the interpreter the figures compare with.
def fib(n):
    return n if n < 2 else fib(n - 1) + fib(n - 2)


print(fib(30))
