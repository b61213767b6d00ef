-- The evaluator benchmarks' algorithms in Lua: name, CPU seconds per run, result.
local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end
local function tak(x, y, z)
  if not (y < x) then return z end
  return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))
end
local function count() local i = 0 while i ~= 5000000 do i = i + 1 end return i end
local function makelist(n) local l = nil while n ~= 0 do l = {n, l} n = n - 1 end return l end
local function rep() local k = 0 while k ~= 2000 do makelist(1000) k = k + 1 end return k end
local tasks = {{"fib30", function() return fib(30) end}, {"tak", function() return tak(24, 16, 8) end},
               {"loop5m", count}, {"list1000x2000", rep}}
for _, t in ipairs(tasks) do
  if arg[1] == nil or arg[1] == t[1] then
    -- os.clock is the process's CPU time; the task is repeated for at least
    -- half a second: seconds per run.
    local runs, start, v, secs = 0, os.clock()
    repeat
      v = t[2]()
      runs = runs + 1
      secs = os.clock() - start
    until secs >= 0.5
    print(t[1], string.format("%.4f", secs / runs), v)
  end
end
