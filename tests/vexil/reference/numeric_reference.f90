! Writes the reference table of tests/vexil/numeric_reference_test.cpp: the
! results of the numeric intrinsics under gfortran -m32, as bit patterns, for
! arguments where the two run times are meant to agree: not ANINT or
! SET_EXPONENT of -0.0 (here +0.0) nor SIGN with a B of -0.0 (counted as
! non-negative here).  Regenerate with
!   gfortran -m32 -O0 numeric_reference.f90 -o gen && ./gen > numeric_reference.inc
program numeric_reference
  implicit none
  integer, parameter :: nr = 34, nd = 32, ni = 16
  integer(4) :: rbits(nr) = [integer(4) :: &
       int(z'00000000'), int(z'3F800000'), int(z'BF800000'), int(z'3F000000'), int(z'BF000000'), &
       int(z'3FC00000'), int(z'40200000'), int(z'C0200000'), int(z'3EFFFFFF'), int(z'BEFFFFFF'), &
       int(z'3FD9999A'), int(z'BFD9999A'), int(z'00800000'), int(z'80800000'), int(z'00000001'), &
       int(z'00400000'), int(z'7F7FFFFF'), int(z'FF7FFFFF'), int(z'4AFFFFFF'), int(z'4B000001'), &
       int(z'501502F9'), int(z'D01502F9'), int(z'4EFFFFFF'), int(z'CF000000'), int(z'40490FDB'), &
       int(z'0DA24260'), int(z'47F12065'), int(z'C0E00000'), int(z'40400000'), int(z'C0400000'), &
       int(z'80000000'), int(z'7F800000'), int(z'FF800000'), int(z'7FC00000')]
  integer(8) :: dbits(nd) = [integer(8) :: &
       int(z'0000000000000000', 8), int(z'3FF0000000000000', 8), int(z'BFF0000000000000', 8), &
       int(z'3FE0000000000000', 8), int(z'BFE0000000000000', 8), int(z'4004000000000000', 8), &
       int(z'C004000000000000', 8), int(z'3FDFFFFFFFFFFFFF', 8), int(z'BFDFFFFFFFFFFFFF', 8), &
       int(z'3FFB333333333333', 8), int(z'BFFB333333333333', 8), int(z'0010000000000000', 8), &
       int(z'0000000000000001', 8), int(z'0008000000000000', 8), int(z'7FEFFFFFFFFFFFFF', 8), &
       int(z'FFEFFFFFFFFFFFFF', 8), int(z'432FFFFFFFFFFFFF', 8), int(z'4330000000000001', 8), &
       int(z'41DFFFFFFFC00000', 8), int(z'C1E0000000000000', 8), int(z'400921FB54442D18', 8), &
       int(z'3E45798EE2308C3A', 8), int(z'40FE240C9FBE76C9', 8), int(z'C01C000000000000', 8), &
       int(z'4008000000000000', 8), int(z'C008000000000000', 8), int(z'4415AF1D78B58C40', 8), &
       int(z'C415AF1D78B58C40', 8), int(z'8000000000000000', 8), int(z'7FF0000000000000', 8), &
       int(z'FFF0000000000000', 8), int(z'7FF8000000000000', 8)]
  integer(4) :: ivals(ni) = [0, 1, -1, 2, -2, 3, -3, 7, -7, 5, 100, -100, 127, -128, &
       2147483647, -2147483647 - 1]
  integer :: i, j
  real(4) :: x, y
  real(8) :: dx, dy

  do i = 1, nr
    x = transfer(rbits(i), x)
    if (abs(x) < 2.0e9) then
      call put_r('nint_r_i', x, 0.0, nint(x))
      call put_r('floor_r', x, 0.0, floor(x))
    end if
    call put_rr('aint_r', x, 0.0, aint(x))
    if (.not. negative_zero(x)) call put_rr('anint_r', x, 0.0, anint(x))
    call put_rr('abs_r', x, 0.0, abs(x))
    call put_r('exponent_r', x, 0.0, exponent(x))
    if (abs(x) >= 2.0 * tiny(x) .or. x == 0 .or. x /= x) call put_rr('spacing_r', x, 0.0, spacing(x))
    if (x /= 0) call put_rr('rrspacing_r', x, 0.0, rrspacing(x))
    call put_rr('nearest_r+', x, 1.0, nearest(x, 1.0))
    call put_rr('nearest_r-', x, -1.0, nearest(x, -1.0))
    if (.not. negative_zero(x)) call put_rr('setexp_r', x, 3.0, set_exponent(x, 3))
    call put_rr('scale_r', x, 5.0, scale(x, 5))
    call put_rr('scale_r', x, -140.0, scale(x, -140))
    do j = 1, nr
      y = transfer(rbits(j), y)
      if (y /= 0 .and. abs(x) < 1.0e30) then
        call put_rr('mod_r', x, y, mod(x, y))
        call put_rr('modulo_r', x, y, modulo(x, y))
      end if
      if (.not. negative_zero(y)) call put_rr('sign_r', x, y, sign(x, y))
      if (abs(x) < 1.0e30 .and. abs(y) < 1.0e30) call put_rr('dim_r', x, y, dim(x, y))
    end do
  end do

  do i = 1, nd
    dx = transfer(dbits(i), dx)
    if (abs(dx) < 2.0d9) then
      call put_d('nint_d_i', dx, 0d0, nint(dx))
      call put_d('floor_d', dx, 0d0, floor(dx))
    end if
    call put_dd('aint_d', dx, 0d0, aint(dx))
    if (.not. negative_zero(real(dx))) call put_dd('anint_d', dx, 0d0, anint(dx))
    call put_dd('abs_d', dx, 0d0, abs(dx))
    call put_d('exponent_d', dx, 0d0, exponent(dx))
    if (abs(dx) >= 2.0d0 * tiny(dx) .or. dx == 0 .or. dx /= dx) call put_dd('spacing_d', dx, 0d0, spacing(dx))
    if (dx /= 0) call put_dd('rrspacing_d', dx, 0d0, rrspacing(dx))
    call put_dd('nearest_d+', dx, 1d0, nearest(dx, 1d0))
    call put_dd('nearest_d-', dx, -1d0, nearest(dx, -1d0))
    if (.not. negative_zero(real(dx))) call put_dd('setexp_d', dx, 3d0, set_exponent(dx, 3))
    call put_dd('scale_d', dx, -1070d0, scale(dx, -1070))
    do j = 1, nd
      dy = transfer(dbits(j), dy)
      if (dy /= 0 .and. abs(dx) < 1.0d300) then
        call put_dd('mod_d', dx, dy, mod(dx, dy))
        call put_dd('modulo_d', dx, dy, modulo(dx, dy))
      end if
      if (.not. negative_zero(real(dy))) call put_dd('sign_d', dx, dy, sign(dx, dy))
      if (abs(dx) < 1.0d300 .and. abs(dy) < 1.0d300) call put_dd('dim_d', dx, dy, dim(dx, dy))
    end do
  end do

  do i = 1, ni
    call put_i('abs_i', ivals(i), 0, abs(ivals(i)))
    do j = 1, ni
      if (ivals(j) /= 0) then
        if (.not. (ivals(i) == -2147483647 - 1 .and. ivals(j) == -1)) then
          call put_i('mod_i', ivals(i), ivals(j), mod(ivals(i), ivals(j)))
          call put_i('modulo_i', ivals(i), ivals(j), modulo(ivals(i), ivals(j)))
        end if
        if (abs(ivals(i)) <= 128 .and. abs(ivals(j)) <= 127 .and. ivals(j) /= -1) &
          call put_i('modulo_i1', ivals(i), ivals(j), int(modulo(int(ivals(i), 1), int(ivals(j), 1))))
      end if
      if (ivals(j) /= 0) call put_i('sign_i', ivals(i), ivals(j), sign(ivals(i), ivals(j)))
      if (abs(ivals(i)) <= 100 .and. abs(ivals(j)) <= 100) call put_i('dim_i', ivals(i), ivals(j), dim(ivals(i), ivals(j)))
      if (ivals(j) >= 0 .and. ivals(j) <= 40 .and. ivals(i) /= 0) &
        call put_i('ipowi', ivals(i), ivals(j), ivals(i) ** ivals(j))
    end do
  end do
  do i = 1, 32
    do j = -i, i, max(1, i / 4)
      call put_i3('ishftc32', 1234567891, j, i, ishftc(1234567891, j, i))
      call put_i3('ishftc32', -2, j, i, ishftc(-2, j, i))
    end do
  end do
  do i = 1, 8
    do j = -i, i
      call put_i3('ishftc8', -128, j, i, int(ishftc(int(-128, 1), j, i)))
      call put_i3('ishftc8', 77, j, i, int(ishftc(int(77, 1), j, i)))
    end do
  end do

contains

  logical function negative_zero(v)
    real(4) :: v
    negative_zero = v == 0 .and. sign(1.0, v) < 0
  end function

  subroutine put_r(name, a, b, r)
    character(*) :: name
    real(4) :: a, b
    integer(4) :: r
    write (*, '(3a,z8.8,a,z8.8,a,z8.8,a)') '{"', name, '", 0x', transfer(a, 0), ', 0x', transfer(b, 0), &
         ', 0, 0x', r, '},'
  end subroutine

  subroutine put_rr(name, a, b, r)
    character(*) :: name
    real(4) :: a, b, r
    call put_r(name, a, b, transfer(r, 0))
  end subroutine

  subroutine put_d(name, a, b, r)
    character(*) :: name
    real(8) :: a, b
    integer(4) :: r
    integer(8) :: r8
    r8 = r
    call put_dbits(name, a, b, iand(r8, int(z'FFFFFFFF', 8)))
  end subroutine

  subroutine put_dd(name, a, b, r)
    character(*) :: name
    real(8) :: a, b, r
    call put_dbits(name, a, b, transfer(r, 0_8))
  end subroutine

  subroutine put_dbits(name, a, b, r)
    character(*) :: name
    real(8) :: a, b
    integer(8) :: r
    write (*, '(3a,z16.16,a,z16.16,a,z16.16,a)') '{"', name, '", 0x', transfer(a, 0_8), ', 0x', &
         transfer(b, 0_8), ', 0, 0x', r, '},'
  end subroutine

  subroutine put_i(name, a, b, r)
    character(*) :: name
    integer(4) :: a, b, r
    write (*, '(3a,z8.8,a,z8.8,a,z8.8,a)') '{"', name, '", 0x', a, ', 0x', b, ', 0, 0x', r, '},'
  end subroutine

  subroutine put_i3(name, a, b, c, r)
    character(*) :: name
    integer(4) :: a, b, c, r
    write (*, '(3a,z8.8,a,z8.8,a,z8.8,a,z8.8,a)') '{"', name, '", 0x', a, ', 0x', b, ', 0x', c, ', 0x', r, '},'
  end subroutine

end program numeric_reference
