maximize
obj: 3 x + 2 y
st
c1: x + y <= 4
end
